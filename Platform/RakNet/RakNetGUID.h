#pragma once
// A peer's identity for the whole run: 64 bits drawn when the peer is made, the same whatever address it is
// reached at, exchanged when two peers connect. The system index says where the peer keeps that system
// among its connections (65535: nowhere). Two GUIDs are the same peer when their 64 bits are.

#include <cstdint>
#include <string>

namespace RakNet
{

struct RakNetGUID
{
    RakNetGUID() = default;
    explicit RakNetGUID(std::uint64_t uId) : g(uId) {}

    // Decimal, as logs show it.
    std::string ToString() const;

    bool operator==(const RakNetGUID& oOther) const { return g == oOther.g; }
    bool operator!=(const RakNetGUID& oOther) const { return g != oOther.g; }
    bool operator<(const RakNetGUID& oOther) const { return g < oOther.g; }

    std::uint64_t g = 0xFFFFFFFFFFFFFFFFull;
    std::uint16_t systemIndex = 0xFFFF;
};

// The id of no peer: a free player slot, a packet made locally.
extern const RakNetGUID UNASSIGNED_RAKNET_GUID;

} // namespace RakNet
