/*
 * Places the eye and the look-at point in the truck's frame and steps through the view modes.
 * Update turns the offset with the truck to find the anchor, then resolves both spherical points
 * around it before the base Update runs; without a target the previous points stay.
 */
#include "Common/Racing/Camera/RcViewCameraMode.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Matrix34.h"

#include <cmath>

using namespace Corvane;

Math::Vector3 SphericalPoint::ToVector() const
{
    // Distance 10, yaw 0 and pitch pi/2 give (0, -10, 0), ahead of the truck; pitch 0 gives (0, 0,
    // 10) at any yaw.
    const float fSinPitch = std::sin(m_fPitch);
    return Math::Vector3(std::sin(m_fYaw) * fSinPitch, -std::cos(m_fYaw) * fSinPitch, std::cos(m_fPitch)) *
           m_fDistance;
}

int RcViewCameraMode::PickRandomView()
{
    return RandomIntInRange(E_CAMERA_MODE_REAR, E_CAMERA_MODE_UP);
}

int RcViewCameraMode::GetNextView(int iView)
{
    return iView + 1 >= E_CAMERA_MODE_FALL ? E_CAMERA_MODE_REAR : iView + 1;
}

RcViewCameraMode::RcViewCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer)
    : RcCameraMode(oName, pManager, uPlayer)
{
}

int RcViewCameraMode::Update(QelCamera& oCamera)
{
    if (const RcVehicle* pTarget = GetTargetVehicle())
    {
        const GameServices::Actor& oActor = pTarget->GetOwner();
        Math::Matrix34 oAnchor = oActor.GetWorldMatrix();
        oAnchor.SetTranslation(oActor.GetWorldPos() + oActor.GetWorldQuaternion().Rotate(m_vOffset));
        m_vLookAt = oAnchor.TransformPoint(m_oLook.ToVector());
        m_vEye = oAnchor.TransformPoint(m_oEye.ToVector());
        m_vUp = oAnchor.GetAxisZ();
    }
    return RcCameraMode::Update(oCamera);
}
