/*
 * Shares contacts among a fixed set of listeners and answers two questions about the current step:
 * how far the vehicle drifts and whether it is asked to go too fast for its ground. PostObjectInit
 * must run before those queries can give more than their neutral answer, because they need the
 * settings it looks up. They also read the grounded wheel count, ground flags and target speed,
 * which are not set here.
 */
#include "Common/Racing/RcVehiclePhysic.h"

#include "Common/Racing/CollisionListener.h"
#include "Common/Racing/MathHelpers.h"
#include "Common/Racing/RcVehiclePhysicSettings.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;

RcVehiclePhysic::RcVehiclePhysic(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

int RcVehiclePhysic::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    m_pRigidBody = GetOwner().GetComponent<GameServices::RigidBody>();
    m_pSettings = GetOwner().GetComponent<RcVehiclePhysicSettings>();
    return 0;
}

int RcVehiclePhysic::OnCollisionPhysics(const Physics::ContactReport& oContact)
{
    for (CollisionListener* pListener : m_apCollisionListeners)
    {
        // Removal leaves gaps, so a null slot does not end the list.
        if (pListener)
        {
            pListener->OnCollision(oContact);
        }
    }
    return 0;
}

bool RcVehiclePhysic::AddCollisionListener(CollisionListener* pListener)
{
    for (CollisionListener*& pSlot : m_apCollisionListeners)
    {
        // A listener that is added twice takes two slots and is called twice per contact.
        if (!pSlot)
        {
            pSlot = pListener;
            return true;
        }
    }
    return false;
}

void RcVehiclePhysic::RemoveCollisionListener(const CollisionListener* pListener)
{
    for (CollisionListener*& pSlot : m_apCollisionListeners)
    {
        // The loop does not stop at the first match, so a listener held twice is gone after one
        // call. Later slots do not move up.
        if (pSlot == pListener)
        {
            pSlot = nullptr;
        }
    }
}

float RcVehiclePhysic::GetDriftAmount() const
{
    if (m_nGroundedWheels <= 0 || !m_pSettings)
    {
        return 0.0f;
    }
    // The body's own X axis turned into world space; the dot product gives the signed speed along
    // it in m/s.
    const float fSideSpeed = GetLinearVelocity().Dot(GetOwner().GetQuaternion().Rotate(Math::V_VECTOR3_X));
    const float fMinRatio = m_pSettings->m_fDriftRatioMin;
    if (std::fabs(fSideSpeed) <= fMinRatio)
    {
        return 0.0f;
    }
    // The sign is put back afterwards: with limits of 2 and 10, a side speed of -10 gives -1, and
    // -2 has already returned 0.
    const float fAmount =
        RemapClamped(fMinRatio, 0.0f, m_pSettings->m_fDriftRatioMax, 1.0f, std::fabs(fSideSpeed), true);
    return fSideSpeed < 0.0f ? -fAmount : fAmount;
}

bool RcVehiclePhysic::IsOverSurfaceMaxSpeed() const
{
    if (m_nGroundedWheels == 0 || !m_pSettings)
    {
        return false;
    }
    // The two lists are filled separately, so only indices present in both are read.
    const std::size_t uCount =
        std::min(m_pSettings->m_auSurfaceFlags.size(), m_pSettings->m_vSurfaceMaxSpeed.size());
    for (std::size_t i = 0; i < uCount; ++i)
    {
        if ((m_pSettings->m_auSurfaceFlags[i] & m_uGroundSurfaceFlags) != 0)
        {
            // Limits are in km/h, hence the 3.6: a target of 25 m/s is 90 km/h, over a limit of 80
            // but not over one of 90. The first matching entry decides, so the order of entries
            // matters.
            return m_pSettings->m_vSurfaceMaxSpeed[i] < m_fTargetSpeed * 3.6f;
        }
    }
    return false;
}
