/*
 * Feeds the throttle and steering last stored by ReadNetworkState to a vehicle under network
 * control.
 */
#include "Common/Racing/Controller/RcNetworkController.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Game/GameContext.h"

using namespace Corvane;

RcNetworkController::RcNetworkController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}

int RcNetworkController::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || !m_pVehicle || !m_bEnabled ||
        static_cast<int>(m_pVehicle->GetControl()) != VehicleControl::E_CONTROL_NETWORK)
    {
        return 0;
    }
    // Applied again on every managed frame, so the last values hold until new ones arrive.
    m_pVehicle->m_fThrottle = m_fReceivedThrottle;
    m_pVehicle->SetSteeringInput(m_fReceivedSteering, false);
    return 0;
}
