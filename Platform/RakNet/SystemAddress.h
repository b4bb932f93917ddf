#pragma once
// Where a system is reached: an IPv4 address and a UDP port. The peer sets the system index of the addresses
// it hands out to the place of that system among its connections (65535: none). The unassigned address
// (255.255.255.255 port 65535) stands for "every system" or "none", as each call says.

#include <cstdint>
#include <string>

namespace RakNet
{

class SystemAddress
{
public:
    // The unassigned address.
    SystemAddress() = default;
    // uAddress in host byte order (127.0.0.1 is 0x7F000001).
    SystemAddress(std::uint32_t uAddress, std::uint16_t uPort) : m_uAddress(uAddress), m_uPort(uPort) {}

    // "a.b.c.d", or "a.b.c.d<delimiter>port"; false (and the address left as it was) for any other text.
    bool FromString(const std::string& sText, char cPortDelimiter = '|');
    // "a.b.c.d", with "<delimiter>port" after it when bWritePort is set.
    std::string ToString(bool bWritePort = true, char cPortDelimiter = '|') const;

    std::uint32_t GetBinaryAddress() const { return m_uAddress; }
    std::uint16_t GetPort() const { return m_uPort; }
    void SetPort(std::uint16_t uPort) { m_uPort = uPort; }

    bool operator==(const SystemAddress& oOther) const
    {
        return m_uAddress == oOther.m_uAddress && m_uPort == oOther.m_uPort;
    }
    bool operator!=(const SystemAddress& oOther) const { return !(*this == oOther); }

    std::uint16_t systemIndex = 0xFFFF;

private:
    std::uint32_t m_uAddress = 0xFFFFFFFFu;
    std::uint16_t m_uPort = 0xFFFF;
};

extern const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;

} // namespace RakNet
