#include "Sources/Camera/GwChaseCameraMode.h"

#include "Common/Racing/Camera/RcSpringCamera.h"
#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Camera/GwSpringCamera.h"
#include "Sources/Truck/GwPlayerController.h"
#include "Sources/Truck/GwVehicle.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Corvane;
using Math::Matrix34;
using Math::Vector3;

namespace
{

// The countdown shots of a truck: wider and higher than a car's.
const RcSpringCameraMode::CountdownShot s_aTruckCountdownShots[3] = {
    {{3.04f, -5.28f, 0.13f}, {2.44f, -4.52f, 0.39f}, {-1.0f, -0.2f, 0.25f}},
    {{-3.42f, -5.15f, 5.35f}, {-2.96f, -4.58f, 4.68f}, {1.0f, 0.5f, 0.5f}},
    {{-2.01f, 4.91f, 0.89f}, {-1.55f, 4.02f, 0.87f}, {1.0f, 0.5f, 0.5f}},
};

constexpr float TRUCK_INTRO_EYE_HEIGHT = 5.0f;
// The share of the top speed from which the view shakes.
constexpr float SHAKE_SPEED_RATIO = 0.95f;
// The front view sits further forward in split screen, where the cab fills less of the smaller view.
constexpr float SPLIT_FRONT_VIEW_SHIFT = -0.9f;
// Below these the truck is at rest: m/s and radians per second.
constexpr float REST_LINEAR_SPEED = 0.004f;
constexpr float REST_ANGULAR_SPEED = 0.0008f;

// The truck's speed as a share of its top speed, 0 to 1; 0 without a top speed.
float GetSpeedRatio(const RcVehicle& oTruck)
{
    const float fMaxSpeed = oTruck.GetMaxSpeed();
    return ClampFloat(fMaxSpeed != 0.0f ? oTruck.GetSpeed() / fMaxSpeed : 0.0f, 0.0f, 1.0f);
}

// The mean hub of the wheels on that axle, world space; the origin when the axle has none.
Vector3 GetAxleCentre(const RcVehiclePhysic& oPhysic, int iAxle)
{
    Vector3 vSum;
    int iCount = 0;
    RcPhysicWheel* const* apWheels = oPhysic.GetWheels();
    for (unsigned int i = 0; i < oPhysic.m_nWheelCount; ++i)
    {
        if (apWheels[i] && static_cast<int>(apWheels[i]->GetAxle()) == iAxle)
        {
            vSum += apWheels[i]->GetWorldPosition();
            ++iCount;
        }
    }
    return iCount > 0 ? vSum / static_cast<float>(iCount) : Vector3();
}

} // namespace

GwChaseCameraMode::GwChaseCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                                     RcSpringCamera* pSpringCamera)
    : RcSpringCameraMode(oName, pManager, uPlayer, pSpringCamera),
      m_pTruckSpringCamera(pSpringCamera ? pSpringCamera->GetOwner().GetComponent<GwSpringCamera>() : nullptr)
{
    std::copy(std::begin(s_aTruckCountdownShots), std::end(s_aTruckCountdownShots),
              m_aCountdownShots.begin());
    m_fIntroEyeHeight = TRUCK_INTRO_EYE_HEIGHT;
}

// In a racing frame the view leans with the wheels; in a special view it is the view from the cab; during
// the intro and the countdown it is the race's shot.
int GwChaseCameraMode::Update(QelCamera& oCamera)
{
    RcCameraMode::Update(oCamera);
    if (const RcVehicle* pTarget = GetTargetVehicle())
    {
        SmoothUp(GetUpVector());
        // The manager builds the mode only with a spring camera, whose fields of view and rates it needs.
        const GwVehicle* pTruck = pTarget->GetOwner().GetComponent<GwVehicle>();
        if (pTruck && m_pSpringCamera)
        {
            UpdateTruckView(oCamera, *pTruck);
        }
    }
    ApplyFov();
    return 0;
}

void GwChaseCameraMode::UpdateTruckView(QelCamera& oCamera, const GwVehicle& oTruck)
{
    const float fFrameTime = QelGameContext::GetInstance().GetFrameTime();
    const GwPlayerController* pController = oTruck.GetOwner().GetComponent<GwPlayerController>();
    FovRange oRange{RadiansToDegrees(m_pSpringCamera->GetFocalNormal()),
                    RadiansToDegrees(m_pSpringCamera->GetFocalBoosted())};
    const bool bSpecialView = pController && ShowSpecialView(*pController, oTruck, oRange);
    MoveFov(oTruck, oRange, fFrameTime);
    ShowRaceShot(oTruck);
    const RcRace* pRace = GetCurrentRace();
    if (bSpecialView || (pRace && pRace->GetState() != E_RACE_STATE_RACING))
    {
        return;
    }
    if (pController)
    {
        RunSpeedShake(oCamera, oTruck, fFrameTime);
    }
    const Physics::Actor* pBody = GetBody(oTruck);
    if (!oTruck.m_bFinished && pBody)
    {
        Tilt(oTruck, *pBody);
    }
}

// The look-back view looks along the truck's back (+Y) from its back camera offset, the front view along
// its forward axis (-Y) from its front camera offset; both keep the truck's up. Without truck tuning the
// views keep the normal fields of view.
bool GwChaseCameraMode::ShowSpecialView(const GwPlayerController& oController, const GwVehicle& oTruck,
                                        FovRange& oRange)
{
    const Matrix34 oBody = oTruck.GetOwner().GetWorldMatrix();
    Vector3 vEye;
    Vector3 vDirection;
    if (oController.m_bViewHold)
    {
        vEye = oBody.TransformPoint(oTruck.m_vBackCameraOffset);
        vDirection = oBody.GetAxisY();
        if (m_pTruckSpringCamera)
        {
            oRange = {m_pTruckSpringCamera->GetFocaleBack(), m_pTruckSpringCamera->GetFocaleBackBoosted()};
        }
    }
    else if (oController.m_bViewToggle)
    {
        Vector3 vOffset = oTruck.m_vFrontCameraOffset;
        if (g_pRcRaceManager && g_pRcRaceManager->GetLocalPlayerCount() >= 2)
        {
            vOffset.y += SPLIT_FRONT_VIEW_SHIFT;
        }
        vEye = oBody.TransformPoint(vOffset);
        vDirection = -oBody.GetAxisY();
        if (m_pTruckSpringCamera)
        {
            oRange = {m_pTruckSpringCamera->GetFocaleFront(), m_pTruckSpringCamera->GetFocaleFrontBoosted()};
        }
    }
    else
    {
        return false;
    }
    BuildLookAtMatrix(m_oMatrix, vEye + vDirection, vEye, oBody.GetAxisZ());
    return true;
}

// The rates are the spring camera's change and restore delays, in degrees per second, whichever view is on.
void GwChaseCameraMode::MoveFov(const GwVehicle& oTruck, const FovRange& oRange, float fFrameTime)
{
    if (oTruck.IsBoosting())
    {
        m_fFovDegrees =
            std::min(m_fFovDegrees + m_pSpringCamera->GetChangeDelay() * fFrameTime, oRange.m_fBoosted);
    }
    else
    {
        m_fFovDegrees =
            std::max(m_fFovDegrees - m_pSpringCamera->GetRestoreDelay() * fFrameTime, oRange.m_fNormal);
    }
}

// From 0.95 of the top speed on, a short shake every 0.25 to 0.45 s (sooner while boosting), the stronger
// the nearer the top speed and twice as strong while boosting. A finished truck's timer runs on without
// shaking.
void GwChaseCameraMode::RunSpeedShake(QelCamera& oCamera, const GwVehicle& oTruck, float fFrameTime)
{
    const float fRatio = GetSpeedRatio(oTruck);
    if (fRatio < SHAKE_SPEED_RATIO)
    {
        return;
    }
    const bool bBoosting = oTruck.IsBoosting();
    m_fShakeTimer -= fFrameTime * (bBoosting ? 1.5f : 1.0f);
    if (m_fShakeTimer > 0.0f)
    {
        return;
    }
    if (!oTruck.m_bFinished)
    {
        oCamera.AddSmoothShake((fRatio - SHAKE_SPEED_RATIO) * (bBoosting ? 8.0f : 4.0f), 0.2f, false);
    }
    m_fShakeTimer = RandomFloat(0.25f, 0.45f);
}

// At top speed the view follows the wheels' line as it is; at rest it turns by the difference between that
// line and the body's forward axis.
void GwChaseCameraMode::Tilt(const GwVehicle& oTruck, const Physics::Actor& oBody)
{
    const RcVehiclePhysic& oPhysic = *oTruck.m_pVehiclePhysic;
    const Vector3 vWheelLine =
        (GetAxleCentre(oPhysic, WheelAxle::E_AXLE_FRONT) - GetAxleCentre(oPhysic, WheelAxle::E_AXLE_REAR))
            .GetNormalized();
    const Vector3 vForward = (-oBody.GetGlobalPose().GetAxisY()).GetNormalized();
    const float fRatio = GetSpeedRatio(oTruck);
    const Vector3 vBlend = (vWheelLine * fRatio + vForward * (1.0f - fRatio)).GetNormalized();
    BuildLookAtMatrix(m_oMatrix, m_vLookAt, m_vEye, m_vUp);
    m_oMatrix.Rotate(Math::QuaternionRotationVectors(vWheelLine, vBlend, m_vUp));
    m_oMatrix.SetTranslation(m_vEye);
    HoldAtRest(oBody);
}

// A truck at rest keeps the springs at rest and the view of its last frame in motion; one that stands
// still from the first frame keeps the view of that frame rather than the identity.
void GwChaseCameraMode::HoldAtRest(const Physics::Actor& oBody)
{
    const bool bAtRest = oBody.GetLinearVelocity().Length() < REST_LINEAR_SPEED &&
                         oBody.GetAngularVelocity().Length() < REST_ANGULAR_SPEED;
    if (!bAtRest || !m_bMatrixSaved)
    {
        m_oSavedMatrix = m_oMatrix;
        m_bMatrixSaved = true;
    }
    if (bAtRest)
    {
        for (CameraSpring* pSpring : {&m_oPitchSpring, &m_oYawSpring, &m_oDistanceSpring})
        {
            pSpring->SetAtRest();
        }
        m_oMatrix = m_oSavedMatrix;
    }
}
