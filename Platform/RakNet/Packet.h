#pragma once
// One message the peer hands to its user: the bytes a system sent (the first is its message id) or a notice
// the peer made itself (a connection accepted, lost, ...; wasGeneratedLocally says which). Made and freed by
// the peer (AllocatePacket, DeallocatePacket); a plugin that keeps one frees it the same way.

#include "Platform/RakNet/RakNetGUID.h"
#include "Platform/RakNet/SystemAddress.h"

#include <cstdint>

namespace RakNet
{

struct Packet
{
    SystemAddress systemAddress; // the sender, or the system the notice is about
    RakNetGUID guid;
    std::uint32_t length = 0;  // bytes of data
    std::uint32_t bitSize = 0; // length x 8
    std::uint8_t* data = nullptr;
    bool wasGeneratedLocally = false;
};

} // namespace RakNet
