/*
 * Derives a vehicle's physical state from its sibling components and passes on its body contacts.
 * The siblings are looked up at initialisation; each Manage then turns the vehicle's speed and
 * handicap into a target speed, which the surface limit test later reads. Drift is computed on
 * demand from velocity and rotation and cached until an input changes. Contacts on the rigid
 * body's first physics actor go to the registered listeners, which Stop clears.
 */
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Vehicle/CollisionListener.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/ContactReport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Corvane;

namespace
{

// The handicap never takes the whole speed away.
constexpr float s_fMaxHandicap = 0.99f;

// Where the wheels' debug lines go on screen: two columns per player, two rows of wheels.
float DebugColumn(unsigned int uWheel, unsigned int uPlayer)
{
    // Wheel 3 of player 1 lands at 400 + 150 + 250 = 800 across and, through DebugRow, 210 down.
    return 400.0f + (uWheel % 2 ? 150.0f : 0.0f) + (uPlayer % 2 ? 250.0f : 0.0f);
}

float DebugRow(unsigned int uWheel, unsigned int uPlayer)
{
    return (uWheel >= 2 ? 210.0f : 0.0f) + (uPlayer >= 2 ? 450.0f : 0.0f);
}

} // namespace

RcVehiclePhysic::RcVehiclePhysic(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

int RcVehiclePhysic::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    // Any of these lookups may come back null, so the methods below test each pointer before using
    // it.
    m_pRigidBody = GetOwner().GetComponent<GameServices::RigidBody>();
    m_pSettings = GetOwner().GetComponent<RcVehiclePhysicSettings>();
    m_pVehicle = GetOwner().GetComponent<RcVehicle>();
    return 0;
}

int RcVehiclePhysic::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // A handicap of 0.25 turns a speed of 20 into a target of 15; without a vehicle the target is
    // 0.
    m_fTargetSpeed = m_pVehicle ? (1.0f - GetHandicap()) * m_pVehicle->m_fSpeed : 0.0f;
    if (m_pSettings && m_pSettings->m_bDebugInfo)
    {
        const unsigned int uPlayer = m_pVehicle ? m_pVehicle->m_uPlayerIndex : 0;
        RcPhysicWheel* const* apWheels = GetWheels();
        for (unsigned int i = 0; i < m_nWheelCount; ++i)
        {
            apWheels[i]->DrawDebugInfo(DebugColumn(i, uPlayer), DebugRow(i, uPlayer));
        }
    }
    return 0;
}

int RcVehiclePhysic::Stop(Game::GameContext&)
{
    // Listeners do not survive a Stop and have to be added again afterwards.
    std::fill(std::begin(m_apCollisionListeners), std::end(m_apCollisionListeners), nullptr);
    return 0;
}

int RcVehiclePhysic::OnCollisionPhysics(const Physics::ContactReport& oContact)
{
    if (!IsBodyContact(oContact))
    {
        return 0;
    }
    for (CollisionListener* pListener : m_apCollisionListeners)
    {
        if (pListener)
        {
            pListener->OnCollision(oContact);
        }
    }
    return 0;
}

bool RcVehiclePhysic::IsBodyContact(const Physics::ContactReport& oContact) const
{
    // The count is checked first because actor 0 is only there to compare with when the body has
    // at least one.
    return m_pRigidBody && m_pRigidBody->GetPhysicActorCount() > 0 &&
           oContact.m_pActor == m_pRigidBody->GetPhysicActor(0);
}

void RcVehiclePhysic::AddCollisionListener(CollisionListener* pListener)
{
    // Takes the first free slot and leaves the array as it is when none is free. Duplicates are
    // not filtered: a listener added twice is called twice per contact.
    auto it = std::find(std::begin(m_apCollisionListeners), std::end(m_apCollisionListeners), nullptr);
    if (it != std::end(m_apCollisionListeners))
    {
        *it = pListener;
    }
}

void RcVehiclePhysic::RemoveCollisionListener(CollisionListener* pListener)
{
    // Clears every slot holding this listener, so one removal undoes repeated adds, and an unknown
    // listener changes nothing.
    std::replace(std::begin(m_apCollisionListeners), std::end(m_apCollisionListeners), pListener,
                 static_cast<CollisionListener*>(nullptr));
}

float RcVehiclePhysic::GetHandicap() const
{
    // Only the upper end is capped: a sum of 1 or more would make the target speed zero or
    // negative.
    return m_pVehicle
               ? std::min(m_pVehicle->GetUsualHandicap() + m_pVehicle->m_fCatchUpFactor, s_fMaxHandicap)
               : 0.0f;
}

// The inputs are compared bit for bit, so the answer is the one a fresh computation gives.
float RcVehiclePhysic::GetDriftAmount() const
{
    if (m_nGroundedWheels <= 0 || !m_pSettings)
    {
        return 0.0f;
    }
    const DriftInputs oInputs{GetLinearVelocity(), GetOwner().GetQuaternion(), m_pSettings->m_fDriftRatioMin,
                              m_pSettings->m_fDriftRatioMax};
    // The flag forces a computation on the first call, when no stored inputs have a result yet.
    if (!m_bDriftKnown || std::memcmp(&oInputs, &m_oDriftInputs, sizeof(DriftInputs)) != 0)
    {
        m_oDriftInputs = oInputs;
        m_fDrift = ComputeDriftAmount(oInputs);
        m_bDriftKnown = true;
    }
    return m_fDrift;
}

float RcVehiclePhysic::ComputeDriftAmount(const DriftInputs& oInputs) const
{
    // Sideways speed is the velocity projected on the body's own X axis, and both ratio settings
    // are compared with it directly. With limits 2 and 10, a side speed of -10 gives -1, the sign
    // telling the side.
    const float fSideSpeed = oInputs.m_vVelocity.Dot(oInputs.m_qRotation.Rotate(Math::V_VECTOR3_X));
    const float fMinRatio = oInputs.m_fRatioMin;
    if (std::fabs(fSideSpeed) <= fMinRatio)
    {
        return 0.0f;
    }
    const float fAmount =
        RemapClamped(fMinRatio, 0.0f, oInputs.m_fRatioMax, 1.0f, std::fabs(fSideSpeed), true);
    return fSideSpeed < 0.0f ? -fAmount : fAmount;
}

bool RcVehiclePhysic::IsOverSurfaceMaxSpeed() const
{
    if (m_nGroundedWheels == 0 || !m_pSettings)
    {
        return false;
    }
    const std::size_t uCount =
        std::min(m_pSettings->m_auSurfaceFlags.size(), m_pSettings->m_vSurfaceMaxSpeed.size());
    for (std::size_t i = 0; i < uCount; ++i)
    {
        // The first entry sharing a flag with the ground decides, even if a later one also
        // matches. Limits are in km/h: a target of 20 m/s is 72, over a limit of 60 but not over
        // one of 72.
        if ((m_pSettings->m_auSurfaceFlags[i] & m_uGroundSurfaceFlags) != 0)
        {
            return m_pSettings->m_vSurfaceMaxSpeed[i] < m_fTargetSpeed * 3.6f;
        }
    }
    return false;
}
