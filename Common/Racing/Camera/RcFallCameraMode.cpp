#include "Common/Racing/Camera/RcFallCameraMode.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

// The look-at point taken now is the one the next frame's matrix looks at.
int RcFallCameraMode::Update(QelCamera& oCamera)
{
    RcCameraMode::Update(oCamera);
    const RcVehicle* pTarget = GetTargetVehicle();
    if (m_bLookAtTarget && pTarget)
    {
        m_vLookAt = pTarget->GetOwner().GetWorldPos();
    }
    return 0;
}

void RcFallCameraMode::BeforePhysicsStep(Game::GameContext& oContext, float fStep)
{
    RcCameraMode::BeforePhysicsStep(oContext, fStep);
}
