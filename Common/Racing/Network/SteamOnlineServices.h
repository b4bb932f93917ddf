#pragma once
// The online services on the Steam user-statistics interface: the leaderboards by name, one board index
// each. Initialize starts the worker and takes the board names; no board is looked up on Steam.

#include "Common/Racing/Network/OnlineServices.h"

#include <array>
#include <cstdint>

class SteamOnlineServices : public OnlineServices
{
public:
    // Start with the board count, then the 50 names of the table are kept and every board handle is 0; 0,
    // or Start's failure code.
    int Initialize(const OnlineServicesBoards& oBoards);

    // A board's name; null for an index outside 0..49 or after the last name.
    const char* GetBoardName(int iBoard) const;
    // A board's Steam handle; 0 until the board has been found.
    std::uint64_t GetBoardHandle(int iBoard) const;

private:
    std::array<const char*, OnlineServicesBoards::s_iMaxBoards> m_aNames{};
    std::array<std::uint64_t, OnlineServicesBoards::s_iMaxBoards> m_aHandles{};
};
