#pragma once
// Peers on loopback for the stand-in's tests: each started on a free port of its own (or a port the test
// names), serviced together until what the test waits for happened, with everything each one received
// kept in order. The peers go with the pump.

#include "Platform/RakNet/RakPeerInterface.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RakNet::Testing
{

struct ReceivedPacket
{
    std::vector<std::uint8_t> m_vData;
    RakNetGUID m_oGuid;
    SystemAddress m_oAddress;
    std::chrono::steady_clock::time_point m_oWhen;
    std::uint8_t GetId() const { return m_vData.empty() ? 0 : m_vData[0]; }
};

class PeerPump
{
public:
    PeerPump() = default;
    PeerPump(const PeerPump&) = delete;
    PeerPump& operator=(const PeerPump&) = delete;
    ~PeerPump();

    // A started peer (port 0: any free one) that accepts uMaxIncoming systems; null when it did not start.
    RakPeerInterface* Start(std::uint16_t uPort = 0, unsigned short uMaxIncoming = 4);
    // Connects a peer to another on loopback.
    ConnectionAttemptResult Connect(RakPeerInterface* pFrom, RakPeerInterface* pTo,
                                    unsigned int uAttempts = 12, unsigned int uIntervalMs = 500);
    // Takes every peer's packets until fnDone holds (true) or the time ran out (false).
    bool PumpUntil(const std::function<bool()>& fnDone, std::chrono::milliseconds oLimit);
    // Takes every peer's packets for the time.
    void PumpFor(std::chrono::milliseconds oTime);

    const std::vector<ReceivedPacket>& GetReceived(const RakPeerInterface* pPeer) const;
    // How many packets with that first byte the peer received.
    int Count(const RakPeerInterface* pPeer, std::uint8_t uId) const;
    // The first one, null for none.
    const ReceivedPacket* Find(const RakPeerInterface* pPeer, std::uint8_t uId) const;
    // Both connected: 16 on one side, 19 on the other.
    bool ConnectAndWait(RakPeerInterface* pFrom, RakPeerInterface* pTo);

private:
    struct Entry
    {
        RakPeerInterface* m_pPeer;
        std::vector<ReceivedPacket> m_vReceived;
    };
    void PumpOnce();

    std::vector<Entry> m_vPeers;
};

// The address of a peer on loopback, with its game port.
SystemAddress LoopbackAddress(const RakPeerInterface* pPeer);

} // namespace RakNet::Testing
