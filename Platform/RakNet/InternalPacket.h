#pragma once
// A message as the peer's reliability layer carries it, as far as a packet logger reads it: its length.

#include <cstdint>

namespace RakNet
{

using BitSize_t = std::uint32_t;

struct InternalPacket
{
    BitSize_t dataBitLength = 0; // the message's payload, in bits
};

} // namespace RakNet
