#pragma once
// The target of a send or a close: a system named by its GUID or by its address. The GUID wins when both
// are given; with neither (both unassigned) the target is undefined, which a broadcast reads as "exclude
// nobody".

#include "Platform/RakNet/RakNetGUID.h"
#include "Platform/RakNet/SystemAddress.h"

namespace RakNet
{

struct Packet;

struct AddressOrGUID
{
    AddressOrGUID() = default;
    AddressOrGUID(const RakNetGUID& oGuid) : rakNetGuid(oGuid) {}
    AddressOrGUID(const SystemAddress& oAddress) : systemAddress(oAddress) {}
    // The packet's sender.
    AddressOrGUID(const Packet* pPacket);

    bool IsUndefined() const
    {
        return rakNetGuid == UNASSIGNED_RAKNET_GUID && systemAddress == UNASSIGNED_SYSTEM_ADDRESS;
    }

    RakNetGUID rakNetGuid;
    SystemAddress systemAddress;
};

} // namespace RakNet
