#pragma once
// How each game message travels: its priority, its reliability, its ordering channel and whom it goes to.
// Plain values, one per message id; the senders of the game's messages take them from here, so that a
// message queued while a level loads leaves exactly as one sent at once.

#include "Platform/RakNet/PacketPriority.h"

#include <cstdint>

struct GameMessageRoute
{
    enum Target
    {
        E_TARGET_ALL,       // every connected peer (the target unassigned)
        E_TARGET_ONE,       // one peer
        E_TARGET_ALL_OR_ONE // every peer, or one that just joined
    };

    RakNet::PacketPriority m_ePriority = RakNet::HIGH_PRIORITY;
    RakNet::PacketReliability m_eReliability = RakNet::RELIABLE_ORDERED;
    char m_cChannel = 0;
    Target m_eTarget = E_TARGET_ALL;

    // The route of a game message (133-146); an id outside them gets the default route above.
    static GameMessageRoute Get(std::uint8_t uId);
    // Whether a send to every peer (bBroadcast) or to one fits the route.
    bool Allows(bool bBroadcast) const;
};
