#pragma once
// The peer's datagrams outside any connection: offline pings and their answers (pongs), on the same socket
// as the connections. Every datagram the socket receives is first offered to Parse; what is not one of these
// goes on to the transport.
//
// Layout, in network byte order:
// | offset | size | field |
// |---|---|---|
// | 0 | 4 | "GWRK": marks the datagram as one of these |
// | 4 | 1 | ID_UNCONNECTED_PING, ID_UNCONNECTED_PING_OPEN_CONNECTIONS or ID_UNCONNECTED_PONG |
// | 5 | 4 | the pinger's time stamp (GetTimeMS), echoed by the pong |
// | 9 | 8 | the sender's GUID |
// | 17 | n | pong only: the answering peer's offline ping response, n at most s_uMaxResponse |
// A ping is exactly 17 bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RakNet
{

struct OfflineDatagram
{
    static constexpr std::size_t s_uMaxResponse = 400;
    static constexpr std::size_t s_uHeaderSize = 17;

    enum ParseResult
    {
        E_NOT_OFFLINE, // not one of these: for the transport
        E_MALFORMED,   // marked as one of these but broken: dropped
        E_PARSED
    };

    // In place: the response points into the given bytes.
    static ParseResult Parse(const std::uint8_t* pData, std::size_t uSize, OfflineDatagram& oOut);
    std::vector<std::uint8_t> Build() const;

    std::uint8_t m_uId = 0;
    std::uint32_t m_uTime = 0;
    std::uint64_t m_uGuid = 0;
    const std::uint8_t* m_pResponse = nullptr;
    std::size_t m_uResponseSize = 0;
};

} // namespace RakNet
