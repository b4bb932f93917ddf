#pragma once
// What the environment changes in a peer, so that several games run side by side on one machine and tests
// can see what goes over the wire. Read when a peer is made and at each start-up:
// - GW_NET_BROADCAST: where a ping to "255.255.255.255" goes (default 255.255.255.255; 127.0.0.1 keeps a
//   LAN search on this machine);
// - GW_NET_PORT_BASE: the game's ports 60000 to 60004 are these five ports on the wire (default 60000).
//   Every address the peer takes or reports carries the game's port: a socket bound "to 60001" listens on
//   base + 1, and a packet from base + 1 says 60001;
// - GW_NET_SEED: a whole number that fixes each peer's GUID and its network simulator's draws (the n-th
//   peer made in a process gets the n-th GUID of the seed); without it they are random;
// - GW_NET_TRACE: a file that gets one line per datagram or message the peer sends or receives ("-":
//   stderr); none without it.
// A value that does not read is reported on stderr and the default kept.

#include <cstdint>
#include <optional>
#include <string>

namespace RakNet
{

class NetEnvironment
{
public:
    static constexpr std::uint16_t s_uGamePortBase = 60000;
    static constexpr std::uint16_t s_uGamePortCount = 5;
    static constexpr const char* s_szBroadcast = "255.255.255.255";

    static NetEnvironment Read();

    // The address a host text stands for: the broadcast address for "255.255.255.255", else the text.
    std::string MapHost(const std::string& sHost) const;
    std::uint16_t ToWirePort(std::uint16_t uGamePort) const;
    std::uint16_t ToGamePort(std::uint16_t uWirePort) const;

    const std::optional<std::uint64_t>& GetSeed() const { return m_oSeed; }
    const std::string& GetTracePath() const { return m_sTrace; }
    // The iIndex-th GUID of the seed, or a random one without a seed.
    std::uint64_t DrawGuid(std::uint64_t uIndex) const;

private:
    std::string m_sBroadcast = s_szBroadcast;
    std::uint16_t m_uPortBase = s_uGamePortBase;
    std::optional<std::uint64_t> m_oSeed;
    std::string m_sTrace;
};

} // namespace RakNet
