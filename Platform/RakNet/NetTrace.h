#pragma once
// A peer's trace (GW_NET_TRACE): one line per datagram or message it sends or receives, flushed at once,
//   net <ms> <local port> send|recv <remote ip|port> <kind> <byte count> <the first 24 bytes in hex>
// with wire ports, the time from GetTimeMS and kind one of "ping", "pong", "offline-bad" (offline
// datagrams), "datagram" (any other datagram received), "msg<channel>" (a message over a connection). Off
// while no file is open.

#include "Platform/RakNet/SystemAddress.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace RakNet
{

class NetTrace
{
public:
    NetTrace() = default;
    NetTrace(const NetTrace&) = delete;
    NetTrace& operator=(const NetTrace&) = delete;
    ~NetTrace() { Close(); }

    // Appends to the file ("-": stderr); an empty path, or a file that does not open (reported), leaves the
    // trace off.
    void Open(const std::string& sPath);
    void Close();
    bool IsOn() const { return m_pFile != nullptr; }

    void Write(std::uint16_t uLocalPort, bool bSend, const SystemAddress& oRemote, const char* szKind,
               const std::uint8_t* pData, std::size_t uSize);

private:
    std::FILE* m_pFile = nullptr;
    bool m_bOwned = false;
};

} // namespace RakNet
