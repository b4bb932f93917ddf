#include "Common/Racing/Camera/RcScenaricCameraMode.h"

#include "Common/Racing/Camera/RcScenaricCamera.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

// The eye at the camera's actor. It looks at the truck, or along the actor's -Z axis; an actor that is not
// rotated looks along the forward axis its "Pitch", "Yaw" and "Roll" give.
int RcScenaricCameraMode::Update(QelCamera& oCamera)
{
    const RcVehicle* pTarget = GetTargetVehicle();
    if (pTarget && m_pCamera)
    {
        const GameServices::Actor& oActor = m_pCamera->GetOwner();
        const Math::Matrix34 oPlacement = oActor.GetWorldMatrix();
        m_vEye = oPlacement.GetTranslation();
        if (m_pCamera->IsFollowingTarget())
        {
            m_vLookAt = pTarget->GetOwner().GetWorldPos();
        }
        else if (oPlacement.GetAxisZ() == Math::V_VECTOR3_Z)
        {
            m_vLookAt = m_vEye + m_pCamera->GetRotation().Rotate(-Math::V_VECTOR3_Y);
        }
        else
        {
            m_vLookAt = m_vEye - oPlacement.GetAxisZ();
        }
        m_vUp = Math::V_VECTOR3_Z;
    }
    RcCameraMode::Update(oCamera);
    return 0;
}
