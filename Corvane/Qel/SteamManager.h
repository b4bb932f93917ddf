#pragma once
// The engine's side of the online service: it starts the service for the user of the profile folder (with
// the leaderboards the game declares), pumps its answers once per frame whichever room back-end is
// current, tells the profile whether the user is online (user state 6 while logged on) and hands it the
// invitations the user accepts. One for the process, made by the game before its network manager and its
// online services, and destroyed by the engine after both, last of its services, so that nothing uses the
// service after it stopped.

#include "Platform/Steam/ISteamMatchmaking.h"

#include <chrono>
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
    // The registry is read for invitations at most this often.
    static constexpr std::chrono::milliseconds s_oInvitationPeriod{100};

    static SteamManager* GetInstance();
    // Starts the service (a manager made already is kept); the manager.
    static SteamManager* CreateInstance(const std::filesystem::path& oUserFolder,
                                        const std::vector<std::string>& vBoardNames);
    // Stops the service; nothing without a manager.
    static void DestroyInstance();

    SteamManager(const SteamManager&) = delete;
    SteamManager& operator=(const SteamManager&) = delete;

    ISteamMatchmaking* GetMatchMakingManager() const;
    // The frame's answers, the user's online state, and an invitation (for local player 0) when one came.
    void Update(Game::ProfileBase* pProfile);

private:
    SteamManager() = default;
    ~SteamManager();

    std::chrono::steady_clock::time_point m_oNextInvitationPoll{};
};

} // namespace Corvane
