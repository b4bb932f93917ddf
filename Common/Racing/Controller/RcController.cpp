/*
 * Carries a vehicle's state and its controller's two driving inputs between peers. Writer and
 * reader keep one order: vehicle state, throttle byte, steering byte. The vehicle must be known
 * first, through PostObjectInit or SetVehicle, since without one nothing is read or written.
 * Received inputs are only stored here.
 */
#include "Common/Racing/Controller/RcController.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Actor.h"
#include "Platform/RakNet/BitStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Corvane;

namespace
{

constexpr float NETWORK_INPUT_SCALE = 100.0f;

// The input in whole hundredths, truncated toward zero; the byte holds the low 8 bits of it. A value no
// whole number can hold (NaN, or beyond the clamp) would make the conversion undefined.
std::uint8_t ToNetworkByte(float fInput)
{
    const float fScaled =
        std::isfinite(fInput) ? std::clamp(fInput * NETWORK_INPUT_SCALE, -1.0e6f, 1.0e6f) : 0.0f;
    // -0.256 scales to -25.6, truncates to -25 and goes out as 231. Inputs from -1 to 1 give -100
    // to 100, which a signed byte holds.
    return static_cast<std::uint8_t>(static_cast<int>(fScaled) & 0xFF);
}

float FromNetworkByte(std::uint8_t uByte)
{
    // The signed cast restores the sign: 231 becomes -25, then -0.25; unsigned it would read 2.31.
    return static_cast<float>(static_cast<std::int8_t>(uByte)) / NETWORK_INPUT_SCALE;
}

} // namespace

RcController::RcController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

int RcController::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    m_pVehicle = GetOwner().GetComponent<RcVehicle>();
    return 0;
}

bool RcController::ReadNetworkState(RakNet::BitStream& oStream, float fLatency)
{
    if (!m_pVehicle || !m_pVehicle->ReadNetworkState(oStream, fLatency))
    {
        return false;
    }
    std::uint8_t uThrottle = 0;
    std::uint8_t uSteering = 0;
    // A failed read keeps the previous input, and the call still returns true.
    if (oStream.ReadByte(uThrottle))
    {
        m_fReceivedThrottle = FromNetworkByte(uThrottle);
    }
    if (oStream.ReadByte(uSteering))
    {
        m_fReceivedSteering = FromNetworkByte(uSteering);
    }
    return true;
}

void RcController::WriteNetworkState(RakNet::BitStream& oStream) const
{
    if (!m_pVehicle)
    {
        return;
    }
    m_pVehicle->WriteNetworkState(oStream);
    oStream.WriteByte(ToNetworkByte(GetThrottle()));
    oStream.WriteByte(ToNetworkByte(GetSteering()));
}
