#pragma once
// The first messages of a connection, on the peer's control channel, before the user hears of it: the
// connecting side says who it is (HELLO), the accepting side answers with who it is (WELCOME) or why it
// refuses (REFUSED). Only then does either side report the connection.
//
// Layouts, in network byte order:
// - HELLO: ID_CONNECTION_HELLO, u8 protocol version (s_uVersion), u64 GUID, u8 password length n, n bytes;
// - WELCOME: ID_CONNECTION_WELCOME, u64 GUID;
// - REFUSED: ID_CONNECTION_REFUSED, u8 reason (the notice the connecting side gets: ID_ALREADY_CONNECTED,
//   ID_NO_FREE_INCOMING_CONNECTIONS, ID_INVALID_PASSWORD or ID_CONNECTION_ATTEMPT_FAILED), u64 GUID.
// Nothing may follow a message; anything else is malformed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace RakNet
{

struct HandshakeMessage
{
    static constexpr std::uint8_t s_uVersion = 1;

    // False for anything but one well-formed message of the three.
    static bool Parse(const std::uint8_t* pData, std::size_t uSize, HandshakeMessage& oOut);
    std::vector<std::uint8_t> Build() const;

    std::uint8_t m_uId = 0;
    std::uint64_t m_uGuid = 0;
    std::uint8_t m_uReason = 0; // REFUSED
    std::string m_sPassword;    // HELLO, at most 255 bytes
};

} // namespace RakNet
