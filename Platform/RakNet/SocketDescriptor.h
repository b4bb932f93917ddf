#pragma once
// What a peer's socket binds to at start-up: a UDP port (0: any free one) and a local IPv4 address in dotted
// text (empty: every local address).

#include <cstdint>
#include <string>

namespace RakNet
{

struct SocketDescriptor
{
    SocketDescriptor() = default;
    SocketDescriptor(std::uint16_t uPort, const char* szHostAddress)
        : port(uPort), hostAddress(szHostAddress != nullptr ? szHostAddress : "")
    {
    }

    std::uint16_t port = 0;
    std::string hostAddress;
};

} // namespace RakNet
