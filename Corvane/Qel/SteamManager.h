#pragma once
// The engine's side of the online service: it starts the service for the user of the profile folder (with
// the leaderboards the game declares), pumps its answers once per frame whichever room back-end is
// current and tells the profile whether the user is online (user state 6 while logged on); nothing it does
// in a frame allocates. One for the process, made by the game before its network manager and its
// online services, and destroyed by the engine after both, last of its services, so that nothing uses the
// service after it stopped.

#include "Platform/Steam/ISteamMatchmaking.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Corvane
{

namespace Game
{
class ProfileBase;
} // namespace Game

class SteamManager
{
public:
    static constexpr int s_iUserStateLoggedOn = 6;

    static SteamManager* GetInstance();
    // Starts the service (a manager made already is kept); the manager.
    static SteamManager* CreateInstance(const std::filesystem::path& oUserFolder,
                                        const std::vector<std::string>& vBoardNames);
    // Stops the service; nothing without a manager.
    static void DestroyInstance();

    SteamManager(const SteamManager&) = delete;
    SteamManager& operator=(const SteamManager&) = delete;

    ISteamMatchmaking* GetMatchMakingManager() const;
    // The frame's answers and the user's online state.
    void Update(Game::ProfileBase* pProfile);

private:
    SteamManager() = default;
    ~SteamManager();
};

} // namespace Corvane
