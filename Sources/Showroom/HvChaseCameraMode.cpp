#include "Sources/Showroom/HvChaseCameraMode.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Showroom/HvVehicle.h"

#include <algorithm>
#include <iterator>

using namespace Corvane;
using Math::Vector3;

HvChaseCameraMode::HvChaseCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                                     RcSpringCamera* pSpringCamera)
    : HvCloseUpMode<RcSpringCameraMode>(oName, pManager, uPlayer, pSpringCamera)
{
    // The test drive shows the car itself through its start: no fly-in, no countdown shots.
    m_bIntroShotEnabled = false;
    m_bCountdownShotsEnabled = false;
    // In the capsule ray mode the camera's rays look past the respawning trucks (9) and the cars' capsules
    // (10), and the wheels' rays past every truck and car body (2 to 6), the respawning trucks and the
    // capsules: a wheel's ray starts inside its own car's capsule and would stand the car on it.
    if (QelGameContext::GetInstance().IsCapsuleRayMode())
    {
        g_uCameraRayGroupMask = s_uCapsuleModeCameraMask;
        g_uWheelRayGroupMask = s_uCapsuleModeWheelMask;
    }
}

const RcSpringCameraMode::CountdownShot HvChaseCameraMode::s_aShots[3] = {
    {{1.76f, -4.74f, 2.21f}, {1.44f, -3.87f, 1.83f}, {}},
    {{-3.16f, -1.53f, 1.37f}, {-2.3f, -1.08f, 1.1f}, {}},
    {{-2.09f, 4.31f, 0.65f}, {-1.54f, 3.49f, 0.51f}, {}},
};

void HvChaseCameraMode::Enter(QelCamera& oCamera)
{
    RcSpringCameraMode::Enter(oCamera);
    std::copy(std::begin(s_aShots), std::end(s_aShots), m_aCountdownShots.begin());
    EnableCloseUp();
}

void HvChaseCameraMode::SnapSprings()
{
    for (CameraSpring* pSpring : {&m_oPitchSpring, &m_oYawSpring, &m_oDistanceSpring})
    {
        pSpring->m_fValue = pSpring->m_fRestValue;
        pSpring->m_fVelocity = 0.0f;
    }
}

int HvChaseCameraMode::Update(QelCamera& oCamera)
{
    if (const int iResult = RcSpringCameraMode::Update(oCamera))
    {
        return iResult;
    }
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (!pRace)
    {
        return 0;
    }
    if (pRace->GetState() == E_RACE_STATE_INTRO || pRace->GetState() == E_RACE_STATE_COUNTDOWN)
    {
        SnapSprings();
        return 0;
    }
    if (const RcVehicle* pTarget = GetTargetVehicle())
    {
        if (pRace->GetState() == E_RACE_STATE_RACING && !pTarget->m_bFinished)
        {
            LevelOnWheels(*pTarget);
        }
        ApplyCarView(*pTarget);
    }
    UpdateCloseUp();
    return 0;
}

namespace
{

// The centre of the hubs of one axle or one side; the origin when it has no wheel.
template <class Pick> Vector3 GetHubCentre(const RcVehiclePhysic& oPhysic, Pick&& bPicked)
{
    Vector3 vSum;
    int iCount = 0;
    RcPhysicWheel* const* apWheels = oPhysic.GetWheels();
    for (unsigned int i = 0; apWheels && i < oPhysic.m_nWheelCount; ++i)
    {
        if (apWheels[i] && bPicked(*apWheels[i]))
        {
            vSum += apWheels[i]->GetWorldPosition();
            ++iCount;
        }
    }
    return iCount > 0 ? vSum / static_cast<float>(iCount) : Vector3();
}

Vector3 GetNormalised(const Vector3& v)
{
    const float fLength = v.Length();
    return fLength > 0.0f ? v / fLength : Vector3();
}

} // namespace

void HvChaseCameraMode::LevelOnWheels(const RcVehicle& oTarget)
{
    const Physics::Actor* pBody = GetBody(oTarget);
    if (!pBody || !oTarget.m_pVehiclePhysic)
    {
        return;
    }
    const RcVehiclePhysic& oPhysic = *oTarget.m_pVehiclePhysic;
    const auto OnAxle = [](int iAxle)
    { return [iAxle](const RcPhysicWheel& oWheel) { return static_cast<int>(oWheel.GetAxle()) == iAxle; }; };
    const auto OnSide = [](int iSide)
    { return [iSide](const RcPhysicWheel& oWheel) { return static_cast<int>(oWheel.GetSide()) == iSide; }; };
    const Vector3 vAlong = GetNormalised(GetHubCentre(oPhysic, OnAxle(WheelAxle::E_AXLE_FRONT)) -
                                         GetHubCentre(oPhysic, OnAxle(WheelAxle::E_AXLE_REAR)));
    const Vector3 vAcross = GetNormalised(GetHubCentre(oPhysic, OnSide(WheelSide::E_SIDE_RIGHT)) -
                                          GetHubCentre(oPhysic, OnSide(WheelSide::E_SIDE_LEFT)));
    const Math::Matrix34 oPose = pBody->GetGlobalPose();
    BuildLookAtMatrix(m_oMatrix, m_vLookAt, m_vEye, m_vUp);
    const Vector3 vPosition = m_oMatrix.GetTranslation();
    m_oMatrix.Rotate(Math::QuaternionRotationVectors(vAlong, -oPose.GetAxisY(), oPose.GetAxisZ()));
    // The body's right axis is the side its right wheels are mounted on (+X for our cars, whose front faces
    // -Y): turning the wheels' left-to-right line onto the opposite axis would turn the view upside down.
    const Vector3 vRight = vAcross.Dot(oPose.GetAxisX()) >= 0.0f ? oPose.GetAxisX() : -oPose.GetAxisX();
    m_oMatrix.Rotate(Math::QuaternionRotationVectors(vAcross, vRight, oPose.GetAxisZ()));
    m_oMatrix.SetTranslation(vPosition);
}

// The car faces -Y: the look-back eye sits behind its rear looking back, the alternative eye ahead of
// its front looking on.
void HvChaseCameraMode::ApplyCarView(const RcVehicle& oTarget)
{
    const HvVehicle* pCar = dynamic_cast<const HvVehicle*>(&oTarget);
    if (!pCar || (!pCar->m_bLookBack && !pCar->m_bAltView))
    {
        return;
    }
    const Math::Matrix34& oWorld = oTarget.GetOwner().GetWorldMatrix();
    const Vector3 vY = oWorld.GetAxisY();
    const Vector3 vUp = oWorld.GetAxisZ();
    const Vector3 vOrigin = oWorld.GetTranslation();
    if (pCar->m_bLookBack)
    {
        const Vector3 vEye = vOrigin + vY * 3.0f + vUp;
        BuildLookAtMatrix(m_oMatrix, vEye + vY, vEye, vUp);
        return;
    }
    const float fExtra =
        g_pRcRaceManager && g_pRcRaceManager->GetLocalPlayerCount() > 1 ? -s_fSplitAltViewExtra : 0.0f;
    const Vector3 vEye = vOrigin + vY * (fExtra - s_fAltViewAhead) + vUp;
    BuildLookAtMatrix(m_oMatrix, vEye - vY, vEye, vUp);
}
