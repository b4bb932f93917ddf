#pragma once
// The session's states, with the time-out of each in whole seconds (0 for none), as the manager's state
// machine names them (RakNetNetworkManager). Held by value; the table is filled at start-up.

#include "Corvane/Core/StringEnumeration.h"

#include <cstdint>

class NetworkState : public Corvane::Core::StringEnumeration
{
public:
    enum Value
    {
        E_NETWORK_STATE_NONE,
        E_NETWORK_STATE_INITIALIZING,
        E_NETWORK_STATE_DISCONNECTED,
        E_NETWORK_STATE_SEARCHING_ROOM,
        E_NETWORK_STATE_CREATING_ROOM,
        E_NETWORK_STATE_JOINING_ROOM,
        E_NETWORK_STATE_AWAITING_CONNECTION,
        E_NETWORK_STATE_IN_LOBBY,
        E_NETWORK_STATE_READY,
        E_NETWORK_STATE_LOADING,
        E_NETWORK_STATE_WAITING,
        E_NETWORK_STATE_PLAYING,
        E_NETWORK_STATE_GAME_RESULTS,
        E_NETWORK_STATE_DISCONNECTING
    };
    static constexpr std::size_t s_uTableSize = 15;

    explicit NetworkState(int iValue = E_NETWORK_STATE_NONE) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return s_uTableSize; }

    // The state's time-out in seconds, read from the table; 0 for none.
    float GetTimeout() const;

    static const Corvane::Core::StringEnumerator s_aTable[s_uTableSize];
};
