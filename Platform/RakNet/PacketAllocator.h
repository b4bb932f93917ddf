#pragma once
// Makes and frees every packet a peer hands out, its user allocates or a plugin pushes back: the packet
// and its bytes in one object, so that any of them frees any packet, whoever made it.

#include "Platform/RakNet/Packet.h"

#include <cstddef>
#include <cstdint>

namespace RakNet
{

class PacketAllocator
{
public:
    // uSize zeroed bytes; length and bitSize set from it, the rest unassigned.
    static Packet* Allocate(std::size_t uSize);
    // A copy of the bytes, from the given system.
    static Packet* Make(const std::uint8_t* pData, std::size_t uSize, const SystemAddress& oAddress,
                        const RakNetGUID& oGuid, bool bLocal);
    // A one-byte notice (16 to 24) about a system, made by the peer itself.
    static Packet* MakeNotice(std::uint8_t uId, const SystemAddress& oAddress, const RakNetGUID& oGuid);
    // Null is ignored.
    static void Free(Packet* pPacket);
};

} // namespace RakNet
