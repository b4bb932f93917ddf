#pragma once
// Degrades a peer's outgoing messages on purpose, to test the game under a bad network: each hand-over to
// the transport is lost with the given probability (an unreliable message is gone, a reliable one goes
// again after a resend delay, blocking its channel meanwhile), and each message waits the extra ping plus
// up to the variance first. The draws come from a generator of its own: the same seed gives the same losses
// and delays. Off (nothing lost, no wait) until applied.

#include <cstdint>

namespace RakNet
{

class NetworkSimulator
{
public:
    void Seed(std::uint64_t uSeed) { m_uState = uSeed; }
    // fLoss 0..1 (clamped; a non-finite value is 0); pings in milliseconds.
    void Apply(float fLoss, std::uint16_t uExtraPing, std::uint16_t uPingVariance);
    bool IsActive() const { return m_fLoss > 0.0f || m_uExtraPing > 0 || m_uPingVariance > 0; }

    float GetLoss() const { return m_fLoss; }
    std::uint16_t GetExtraPing() const { return m_uExtraPing; }
    // True when this hand-over is lost.
    bool DrawLoss();
    // How long a new message waits, in ms: the extra ping plus 0..variance.
    std::uint32_t DrawDelay();

private:
    // The next value in [0, 1).
    double Draw();

    float m_fLoss = 0.0f;
    std::uint16_t m_uExtraPing = 0;
    std::uint16_t m_uPingVariance = 0;
    std::uint64_t m_uState = 0;
};

} // namespace RakNet
