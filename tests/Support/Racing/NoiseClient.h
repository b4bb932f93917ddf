#pragma once
// A hostile peer for the online games' tests: it handshakes like a player's peer, joins a room through its
// host (it and the other players then connect to each other, as to any newcomer) and sends every system it is
// connected to seeded random game messages: any id of the game's (133-146), host-only ones included, with
// random payloads whose first bytes are mostly small (slots and vehicle ids, often another's). It never
// reports ready, so a lobby cannot start while it is there. Main thread of the test; the peer is serviced by
// Pump.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace RakNet
{
class ConnectionGraph2;
class RakPeerInterface;
} // namespace RakNet

class NoiseClient
{
public:
    explicit NoiseClient(std::uint64_t uSeed);
    ~NoiseClient();
    NoiseClient(const NoiseClient&) = delete;
    NoiseClient& operator=(const NoiseClient&) = delete;

    // A peer on a free port that also takes connections; false when it does not start.
    bool Start();
    // Connects to a game's port (60000-60004, as the game's own environment maps them).
    void Connect(std::uint16_t uGamePort);
    // Receives and drops everything that arrived.
    void Pump();
    unsigned GetConnectionCount() const;
    // One random message to each connected system; the number sent so far.
    void SendNoise();
    std::uint64_t GetSentCount() const { return m_uSent; }

    // One random game message: id first.
    std::vector<std::uint8_t> MakeMessage();

private:
    RakNet::RakPeerInterface* m_pPeer = nullptr;
    // As a player's peer: of two peers told about each other, the one with the lower GUID connects.
    std::unique_ptr<RakNet::ConnectionGraph2> m_pGraph;
    std::mt19937_64 m_oRandom;
    std::uint64_t m_uSent = 0;
};
