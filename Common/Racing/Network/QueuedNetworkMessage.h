#pragma once
// A game message held back while a level loads, with everything its send needs. Plain value.

#include "Platform/RakNet/AddressOrGUID.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/PacketPriority.h"

#include <cstdint>

struct QueuedNetworkMessage
{
    std::uint8_t m_uId = 0;
    RakNet::PacketPriority m_ePriority = RakNet::HIGH_PRIORITY;
    RakNet::PacketReliability m_eReliability = RakNet::RELIABLE_ORDERED;
    char m_cChannel = 0;
    RakNet::AddressOrGUID m_oTarget;
    RakNet::BitStream m_oPayload; // without the id byte
};
