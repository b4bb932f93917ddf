/*
 * Reads the GW_NET_ variables into one value object and answers address, port and GUID questions
 * from it. Read starts from the member defaults and overwrites only what parses, so a bad variable
 * never disturbs the others. ToWirePort and ToGamePort are opposite shifts between the fixed game
 * port range and the configured one, and pass other ports through.
 */
#include "Platform/RakNet/NetEnvironment.h"

#include "Platform/RakNet/SystemAddress.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace RakNet
{

namespace
{

std::optional<std::uint64_t> ReadNumber(const char* szName, std::uint64_t uMax)
{
    const char* szValue = std::getenv(szName);
    // An empty variable counts as unset and is not reported.
    if (szValue == nullptr || *szValue == '\0')
    {
        return std::nullopt;
    }
    std::uint64_t uValue = 0;
    const char* szEnd = szValue + std::strlen(szValue);
    auto oResult = std::from_chars(szValue, szEnd, uValue);
    // The whole text must be digits: "12x" stops before the end, and a value beyond 64 bits sets
    // the error code.
    if (oResult.ec != std::errc() || oResult.ptr != szEnd || uValue > uMax)
    {
        std::fprintf(stderr, "net: %s='%s' is not a whole number up to %llu; ignored\n", szName, szValue,
                     static_cast<unsigned long long>(uMax));
        return std::nullopt;
    }
    return uValue;
}

std::uint64_t Mix(std::uint64_t uValue)
{
    // Each step can be undone, so different inputs always give different outputs.
    uValue += 0x9E3779B97F4A7C15ull;
    uValue = (uValue ^ (uValue >> 30)) * 0xBF58476D1CE4E5B9ull;
    uValue = (uValue ^ (uValue >> 27)) * 0x94D049BB133111EBull;
    return uValue ^ (uValue >> 31);
}

} // namespace

NetEnvironment NetEnvironment::Read()
{
    NetEnvironment oEnvironment;
    if (const char* szBroadcast = std::getenv("GW_NET_BROADCAST"); szBroadcast != nullptr && *szBroadcast)
    {
        // The temporary address only tests the text; the text itself is what gets stored.
        if (SystemAddress().FromString(szBroadcast))
        {
            oEnvironment.m_sBroadcast = szBroadcast;
        }
        else
        {
            std::fprintf(stderr, "net: GW_NET_BROADCAST='%s' is not an IPv4 address; ignored\n", szBroadcast);
        }
    }
    // With five ports the largest base allowed is 65530, which puts the last port at 65534, so the
    // shifted port always fits 16 bits.
    if (auto oBase = ReadNumber("GW_NET_PORT_BASE", 65535 - s_uGamePortCount))
    {
        oEnvironment.m_uPortBase = static_cast<std::uint16_t>(*oBase);
    }
    oEnvironment.m_oSeed = ReadNumber("GW_NET_SEED", std::numeric_limits<std::uint64_t>::max());
    if (const char* szTrace = std::getenv("GW_NET_TRACE"))
    {
        oEnvironment.m_sTrace = szTrace;
    }
    return oEnvironment;
}

std::string NetEnvironment::MapHost(const std::string& sHost) const
{
    return sHost == s_szBroadcast ? m_sBroadcast : sHost;
}

std::uint16_t NetEnvironment::ToWirePort(std::uint16_t uGamePort) const
{
    // With a base of 61000, game port 60003 goes out as 61003, while 60005 is outside the range
    // and stays as it is.
    const bool bGamePort = uGamePort >= s_uGamePortBase && uGamePort - s_uGamePortBase < s_uGamePortCount;
    return bGamePort ? static_cast<std::uint16_t>(uGamePort - s_uGamePortBase + m_uPortBase) : uGamePort;
}

std::uint16_t NetEnvironment::ToGamePort(std::uint16_t uWirePort) const
{
    const bool bGamePort = uWirePort >= m_uPortBase && uWirePort - m_uPortBase < s_uGamePortCount;
    return bGamePort ? static_cast<std::uint16_t>(uWirePort - m_uPortBase + s_uGamePortBase) : uWirePort;
}

std::uint64_t NetEnvironment::DrawGuid(std::uint64_t uIndex) const
{
    if (m_oSeed)
    {
        // The sum may wrap around, which is harmless: indexes still give distinct GUIDs under one
        // seed.
        return Mix(*m_oSeed + uIndex);
    }
    std::random_device oDevice;
    // Two draws fill the upper and lower 32 bits.
    return Mix(static_cast<std::uint64_t>(oDevice()) << 32 | oDevice());
}

} // namespace RakNet
