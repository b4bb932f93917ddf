/*
 * Passes the computer driver's stored requests to the vehicle once per Manage call, but only while
 * this controller is enabled and the AI-driving flag is set. SetEnabled changes both together, so
 * the vehicle should be known before it is called.
 */
#include "Common/Racing/Controller/RcVirtualController.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Game/GameContext.h"

using namespace Corvane;

RcVirtualController::RcVirtualController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}

// The computer driver's throttle acts as full, none or reverse: a request between 0 and 1 gives none.
int RcVirtualController::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || !m_pVehicle || !m_bEnabled ||
        !m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] ||
        static_cast<int>(m_pVehicle->GetControl()) == VehicleControl::E_CONTROL_NETWORK)
    {
        return 0;
    }
    if (m_pVehicle->IsMotorAlive())
    {
        m_pVehicle->SetSteeringInput(m_fSteeringRequest, false);
        // A request of 0.9 gives 0, 1.0 gives 1, and -0.2 gives a full -1.
        m_pVehicle->m_fThrottle =
            m_fThrottleRequest >= 1.0f ? 1.0f : (m_fThrottleRequest < 0.0f ? -1.0f : 0.0f);
    }
    else
    {
        m_pVehicle->m_fThrottle = 0.0f;
        m_pVehicle->SetSteeringInput(0.0f, true);
    }
    // Clears any drift request left from the player's driving, with the motor alive or dead.
    m_pVehicle->m_fDriftRequest = 0.0f;
    return 0;
}

void RcVirtualController::Reset()
{
    m_fThrottleRequest = 0.0f;
    m_fSteeringRequest = 0.0f;
}

void RcVirtualController::SetEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    if (m_pVehicle)
    {
        m_pVehicle->SetAIDriving(bEnabled);
    }
}
