/*
 * Builds a target from a packet's sender, taking both GUID and address; the packet must not be
 * null.
 */
#include "Platform/RakNet/AddressOrGUID.h"

#include "Platform/RakNet/Packet.h"

namespace RakNet
{

AddressOrGUID::AddressOrGUID(const Packet* pPacket)
    : rakNetGuid(pPacket->guid), systemAddress(pPacket->systemAddress)
{
}

} // namespace RakNet
