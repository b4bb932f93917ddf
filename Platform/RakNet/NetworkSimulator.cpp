/*
 * Holds the loss and delay settings and draws from them with a small seeded generator, whose state
 * advances with each draw, so the order of calls decides the results.
 */
#include "Platform/RakNet/NetworkSimulator.h"

#include <cmath>

namespace RakNet
{

void NetworkSimulator::Apply(float fLoss, std::uint16_t uExtraPing, std::uint16_t uPingVariance)
{
    m_fLoss = std::isfinite(fLoss) ? std::fmin(std::fmax(fLoss, 0.0f), 1.0f) : 0.0f;
    m_uExtraPing = uExtraPing;
    m_uPingVariance = uPingVariance;
}

// SplitMix64: small, fast and the same everywhere.
double NetworkSimulator::Draw()
{
    std::uint64_t uValue = (m_uState += 0x9E3779B97F4A7C15ull);
    uValue = (uValue ^ (uValue >> 30)) * 0xBF58476D1CE4E5B9ull;
    uValue = (uValue ^ (uValue >> 27)) * 0x94D049BB133111EBull;
    uValue ^= uValue >> 31;
    // The top 53 bits fill a double's precision exactly, so the result stays below 1.
    return static_cast<double>(uValue >> 11) * 0x1.0p-53;
}

bool NetworkSimulator::DrawLoss()
{
    return m_fLoss > 0.0f && Draw() < static_cast<double>(m_fLoss);
}

std::uint32_t NetworkSimulator::DrawDelay()
{
    // A variance of 10 scales the draw to below 11, and truncation gives 0 to 10.
    const double dVariance = m_uPingVariance > 0 ? Draw() * (m_uPingVariance + 1) : 0.0;
    return m_uExtraPing + static_cast<std::uint32_t>(dVariance);
}

} // namespace RakNet
