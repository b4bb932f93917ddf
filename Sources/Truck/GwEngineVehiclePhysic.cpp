/*
 * Leans the truck when wheels on one side touch an obstacle and measures its turning circle for
 * the debug display. ComputeLean gathers the side, speed, turning radius and gravity,
 * GetWallRideLean turns them into a lean and a cut-off remainder, and the remainder swings the
 * centre of mass. The measurement runs after the inherited step, whose frame supplies the body and
 * its axes.
 */
#include "Sources/Truck/GwEngineVehiclePhysic.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <cmath>

using namespace Corvane;

namespace
{

// The forward speed (m/s) below which no turning radius is measured.
constexpr float s_fMeasureMinSpeed = 1.0f;
// The turning radius when the characteristics are missing: the sample truck's tightest.
constexpr float s_fDefaultTurnRadius = 5.0f;

} // namespace

GwEngineVehiclePhysic::GwEngineVehiclePhysic(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : RcEngineVehiclePhysic(oOwner, oDesc)
{
}

void GwEngineVehiclePhysic::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<float>("Max incline of truck (wall ride)",
                                             &GwEngineVehiclePhysic::GetMaxIncline,
                                             &GwEngineVehiclePhysic::SetMaxIncline));
}

int GwEngineVehiclePhysic::AfterPhysicsStep(Game::GameContext&, float)
{
    static const StepRules s_oRules{s_vAntiSwayDirection, E_GRIP_TRUCK, true};
    StepFrame oFrame;
    // The frame is filled by RunAfterStep, so it is read only after that call succeeds.
    if (RunAfterStep(s_oRules, oFrame) && m_pSettings->m_bDebugInfo)
    {
        MeasureTurningRadius(oFrame);
    }
    return 0;
}

// The side's steering lock is taken as one radian: the radius is the wheel base over tan(1).
float GwEngineVehiclePhysic::GetWallRideLean(int iSide, float fWheelBase, float fForwardSpeed,
                                             float fTurnRadius, float fGravity, float fMaxIncline,
                                             float& fCut)
{
    // The sign carries the side through the radius: a wheel base of 4 m gives about 2.57 m on the
    // left and -2.57 m on the right. A radius of 0 stands for no side and gives no lean.
    const float fSigma = static_cast<float>(iSide > 0) - static_cast<float>(iSide < 0);
    const float fRadius = fSigma != 0.0f ? fWheelBase / std::tan(fSigma) : 0.0f;
    const float fSpeed2 = fForwardSpeed * fForwardSpeed;
    const float fTurnLean = std::atan(fSpeed2 / (fTurnRadius * fGravity));
    const float fWallLean = fRadius != 0.0f ? std::atan(fSpeed2 / (std::fabs(fRadius) * fGravity)) : 0.0f;
    const float fLimit = fMaxIncline * Math::DEG_TO_RAD;
    float fLean = fWallLean;
    // The whole range up to the turn's lean is squeezed into the limit, instead of just cutting
    // off its top. With a turn lean of 60 degrees and a limit of 30, a wall lean of 40 becomes 20
    // and leaves a cut of 20.
    if (fLimit < fTurnLean)
    {
        fLean = RemapClamped(0.0f, 0.0f, fTurnLean, fLimit, fWallLean, true);
    }
    fLean = fRadius < 0.0f ? -fLean : fLean;
    fCut = 0.0f;
    // Both sides of this comparison must be magnitudes, since the lean already has its sign here.
    if (std::fabs(fLean) < fWallLean)
    {
        fCut = fWallLean - std::fabs(fLean);
        fCut = fLean < 0.0f ? -fCut : fCut;
    }
    return fLean;
}

float GwEngineVehiclePhysic::ComputeLean(const StepFrame& oFrame)
{
    int iSide = 0;
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        // Touches on opposite sides cancel out: two left and one right count as left, one of each
        // as none.
        if (m_apWheels[i]->m_bOnObstacle)
        {
            iSide += static_cast<int>(m_apWheels[i]->GetSide()) == WheelSide::E_SIDE_LEFT ? 1 : -1;
        }
    }
    const float fForward = oFrame.pBody->GetLinearVelocity().Dot(oFrame.vForward);
    const RcVehicleCarac* pCarac = m_pVehicle ? m_pVehicle->m_pCarac : nullptr;
    const float fTurnRadius = pCarac ? pCarac->GetTurningRadius(std::fabs(fForward)) : s_fDefaultTurnRadius;
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    const float fGravity = pPhysics ? pPhysics->GetGravity().Length() : 0.0f;
    float fCut = 0.0f;
    const float fLean =
        GetWallRideLean(iSide, GetWheelBase(), fForward, fTurnRadius, fGravity, m_fMaxIncline, fCut);
    // The centre of mass swings against the sign of the lean, by the part that the lean gave up.
    SwingCenterOfMass(-fCut);
    return fLean;
}

// The yaw rate is the spin left after the parts about the side and the heading axes are taken away.
void GwEngineVehiclePhysic::MeasureTurningRadius(const StepFrame& oFrame)
{
    // Set first, so that a truck that is too slow or has no yaw shows the straight-line value and
    // not the last turn's.
    m_fMeasuredRadius = s_fStraightRadius;
    Math::Vector3 vYaw = oFrame.pBody->GetAngularVelocity();
    vYaw -= oFrame.vSide * vYaw.Dot(oFrame.vSide);
    vYaw -= oFrame.vForward * vYaw.Dot(oFrame.vForward);
    float fYawRate = vYaw.Length();
    // The length has lost the direction of the turn; the up axis gives it back.
    fYawRate = vYaw.Dot(oFrame.vUp) < 0.0f ? -fYawRate : fYawRate;
    const float fForward = oFrame.pBody->GetLinearVelocity().Dot(oFrame.vForward);
    if (fYawRate != 0.0f && std::fabs(fForward) > s_fMeasureMinSpeed)
    {
        // 20 m/s at 0.5 rad/s gives 40 m. Rolling backwards flips the sign too.
        m_fMeasuredRadius = fForward / fYawRate;
    }
}
