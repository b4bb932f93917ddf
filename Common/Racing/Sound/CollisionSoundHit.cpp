/*
 * Turns a contact report into a closing speed and the group and material struck, then sorts that
 * result into the two collision sounds. Read has to fill the hit first, since the two tests look
 * at nothing but its fields.
 */
#include "Common/Racing/Sound/CollisionSoundHit.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/PhysicalMaterial.h"

#include <cmath>

using namespace Corvane;

namespace
{

constexpr float COLLISION2_SPEED = 2.0f; // m/s
constexpr std::uint32_t GROUND_FLAG = 0x20u;
constexpr int COLLISION2_GROUPS = 0x20;
constexpr int MOVING_GROUPS = 0x1FE; // groups 1 to 8

} // namespace

bool CollisionSoundHit::Read(const Physics::ContactReport& oContact, const RcVehicle& oVehicle,
                             CollisionSoundHit& oHit)
{
    // The event word is compared as a whole, so a begin reported together with another event is
    // refused too.
    if (oContact.m_uEvents != Physics::ContactReport::E_CONTACT_BEGIN)
    {
        return false;
    }
    const RcVehiclePhysic* pOwnPhysic = oVehicle.m_pVehiclePhysic;
    const Math::Vector3 vOwn = pOwnPhysic ? pOwnPhysic->GetLinearVelocity() : Math::Vector3();
    Math::Vector3 vOther;
    if (const GameServices::Actor* pOther = oContact.m_pOtherActor)
    {
        const RcVehiclePhysic* pPhysic = pOther->GetComponent<RcVehiclePhysic>();
        const int iGroup = pPhysic && pPhysic->m_pRigidBody ? pPhysic->m_pRigidBody->GetCollisionGroup() : -1;
        // The range test keeps the shift defined for group -1 and for numbers past 31. Outside the
        // moving groups the other velocity stays zero.
        if (iGroup >= 0 && iGroup < 32 && ((1u << iGroup) & static_cast<unsigned>(MOVING_GROUPS)) != 0)
        {
            vOther = pPhysic->GetLinearVelocity();
        }
        if (const GameServices::RigidBody* pBody = pOther->GetComponent<GameServices::RigidBody>())
        {
            oHit.m_iGroup = pBody->GetCollisionGroup();
            oHit.m_uMaterial = pBody->GetMaterial() ? pBody->GetMaterial()->GetFlags() : 0u;
        }
    }
    // With 10 m/s against 4 m/s along the normal this gives 6, whichever way the normal points.
    oHit.m_fSpeed = std::fabs((vOwn - vOther).Dot(oContact.m_vNormal));
    // The hit is already filled when a waiting vehicle returns false.
    return !oVehicle.m_abStateFlags[E_VEHICLE_STATE_WAITING_START];
}

// The group number itself is tested, so only a body without rigid body (group -1) plays the second
// collision sound, and every group from 2 up the first.
bool CollisionSoundHit::IsSecondCollision() const
{
    return m_fSpeed > COLLISION2_SPEED && (m_iGroup & COLLISION2_GROUPS) != 0;
}

bool CollisionSoundHit::StrikesMoreThanGround() const
{
    return (m_iGroup & MOVING_GROUPS) != 0 || (m_uMaterial & ~GROUND_FLAG) != 0;
}
