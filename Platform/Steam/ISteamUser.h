#pragma once
// The local user of the online service: who it is and whether it is logged on. Owned by the Steam API
// (SteamUser()); any thread.

#include "Platform/Steam/SteamUserConfig.h"

#include <cstdint>

class ISteamUser
{
public:
    explicit ISteamUser(const SteamUserConfig& oConfig) : m_oConfig(oConfig) {}

    bool BLoggedOn() const { return !m_oConfig.m_bOffline; }
    std::uint64_t GetSteamID() const { return m_oConfig.m_uId; }

private:
    const SteamUserConfig& m_oConfig;
};
