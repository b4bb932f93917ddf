/*
 * Allocates packets whose bytes live in a hidden derived struct, while callers see only the Packet
 * base. Make and MakeNotice both build on Allocate, so Free can treat every packet alike.
 */
#include "Platform/RakNet/PacketAllocator.h"

#include <cstring>
#include <vector>

namespace RakNet
{

namespace
{

struct OwnedPacket : Packet
{
    std::vector<std::uint8_t> m_vBytes;
};

} // namespace

Packet* PacketAllocator::Allocate(std::size_t uSize)
{
    auto* pPacket = new OwnedPacket;
    pPacket->m_vBytes.assign(uSize, 0);
    // The pointer refers to the vector's storage, so the vector must not be resized afterwards.
    pPacket->data = pPacket->m_vBytes.data();
    pPacket->length = static_cast<std::uint32_t>(uSize);
    pPacket->bitSize = static_cast<std::uint32_t>(uSize * 8);
    return pPacket;
}

Packet* PacketAllocator::Make(const std::uint8_t* pData, std::size_t uSize, const SystemAddress& oAddress,
                              const RakNetGUID& oGuid, bool bLocal)
{
    Packet* pPacket = Allocate(uSize);
    // An empty message skips the copy, as either pointer may be null then.
    if (uSize > 0)
    {
        std::memcpy(pPacket->data, pData, uSize);
    }
    pPacket->systemAddress = oAddress;
    pPacket->guid = oGuid;
    pPacket->wasGeneratedLocally = bLocal;
    return pPacket;
}

Packet* PacketAllocator::MakeNotice(std::uint8_t uId, const SystemAddress& oAddress, const RakNetGUID& oGuid)
{
    return Make(&uId, 1, oAddress, oGuid, true);
}

void PacketAllocator::Free(Packet* pPacket)
{
    // Packet has no virtual destructor, so the cast back is needed to release the bytes too; the
    // pointer must come from Allocate.
    delete static_cast<OwnedPacket*>(pPacket);
}

} // namespace RakNet
