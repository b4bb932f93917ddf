/*
 * Holds a wheel's tuning and turns its suspension state into a world position. Property writes go
 * through the setters, which store the value and, for the tunable ones, mirror it into the
 * settings tree under the group from GetSettingsOwner. Two setters also keep a dependent field in
 * step: the axle decides steering and the radius decides the circumference. GetWorldPosition
 * combines the tuned offsets with the compression of the last physics step and the pose of the
 * vehicle's body.
 */
#include "Common/Racing/RcPhysicWheel.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"

using namespace Corvane;

std::uint32_t g_uWheelRayGroupMask = 0xFFFFFFFFu;

namespace
{

// 2π as the wheel's spin is measured with it.
constexpr float s_fTwoPi = 6.2831855f;

} // namespace

RcPhysicWheel::RcPhysicWheel(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcPhysicWheel::AddMembers(Core::MemberMap* pMap)
{
    using C = RcPhysicWheel;
    // Accessor-based members run the setter on each write, so checks, derived fields and mirroring
    // are not bypassed; a property bound straight to its field would skip them.
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("Side", &C::GetSide, &C::SetSide));
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("Axle", &C::GetAxle, &C::SetAxle));
    pMap->Add(Core::MakeGenericMember<bool>("Motorized", &C::GetMotorized, &C::SetMotorized));
    pMap->Add(
        Core::MakeGenericMember<bool>("Steering enabled", &C::GetSteeringEnabled, &C::SetSteeringEnabled));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Offset", &C::GetOffset, &C::SetOffset));
    pMap->Add(Core::MakeGenericMember<float>("Radius", &C::GetRadius, &C::SetRadius));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Physic to mesh offset", &C::GetPhysicToMeshOffset,
                                                     &C::SetPhysicToMeshOffset));
    pMap->Add(Core::MakeGenericMember<float>("Suspension spring", &C::GetSuspensionSpring,
                                             &C::SetSuspensionSpring));
    pMap->Add(Core::MakeGenericMember<float>("Suspension damping", &C::GetSuspensionDamping,
                                             &C::SetSuspensionDamping));
    pMap->Add(Core::MakeGenericMember<float>("Suspension max compression", &C::GetSuspensionMaxCompression,
                                             &C::SetSuspensionMaxCompression));
    pMap->Add(Core::MakeGenericMember<Math::Vector2>("Normal grip", &C::GetNormalGrip, &C::SetNormalGrip));
    pMap->Add(
        Core::MakeGenericMember<Math::Vector2>("Collision grip", &C::GetCollisionGrip, &C::SetCollisionGrip));
    pMap->Add(Core::MakeGenericMember<Math::Vector2>("Drift grip", &C::GetDriftGrip, &C::SetDriftGrip));
    // Bound directly to the field, since nothing is derived from it or mirrored.
    pMap->Add(new Core::FieldMember<bool>("Mirror mesh", &C::m_bMirrorMesh));
}

void RcPhysicWheel::SetSide(const Core::GenericStringEnum& oSide)
{
    // The table is compared first because the entry is converted to a plain integer below: a value
    // from another enumeration could otherwise pass as a side. The entry test rejects an empty
    // choice.
    if (CV_TEST(oSide.GetTable() == WheelSide::s_aTable && oSide.GetEntry()))
    {
        m_eSide = WheelSide(static_cast<int>(oSide));
    }
}

Math::Vector3 RcPhysicWheel::GetWorldPosition() const
{
    // The body pointer is tested before use, because a wheel may not be attached to a vehicle yet.
    const Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (!pBody)
    {
        return Math::Vector3();
    }
    // The sum is in body space, and compression raises the hub along Z. With offset (0.8, 1.2,
    // -0.5), mesh offset (0, 0, 0.4) and compression 0.1, the mount is (0.8, 1.2, 0).
    const Math::Vector3 vMount =
        m_vOffset + m_vPhysicToMeshOffset + Math::Vector3(0.0f, 0.0f, m_fCompression);
    // Rotation comes before translation, as the mount is relative to the body's origin. An
    // unrotated body at (10, 0, 1) puts a mount of (0.8, 1.2, 0) at (10.8, 1.2, 1).
    return pBody->GetGlobalPosition() + pBody->GetGlobalOrientation().Rotate(vMount);
}

void RcPhysicWheel::SetAxle(const Core::GenericStringEnum& oAxle)
{
    if (CV_TEST(oAxle.GetTable() == WheelAxle::s_aTable && oAxle.GetEntry()))
    {
        m_eAxle = WheelAxle(static_cast<int>(oAxle));
        // Overwrites any earlier steering choice, so a wheel that departs from the front-steers
        // rule needs SetSteeringEnabled called after SetAxle. The field is written directly,
        // without mirroring.
        m_bSteeringEnabled = static_cast<int>(m_eAxle) == WheelAxle::E_AXLE_FRONT;
    }
}

void RcPhysicWheel::SetMotorized(const bool& bMotorized)
{
    m_bMotorized = bMotorized;
    MirrorTunable(*this, "%s.Motorized", bMotorized);
}

void RcPhysicWheel::SetSteeringEnabled(const bool& bEnabled)
{
    m_bSteeringEnabled = bEnabled;
    MirrorTunable(*this, "%s.SteeringEnabled", bEnabled);
}

void RcPhysicWheel::SetOffset(const Math::Vector3& vOffset)
{
    m_vOffset = vOffset;
    MirrorTunable(*this, "%s.Offset", vOffset);
}

void RcPhysicWheel::SetRadius(const float& fRadius)
{
    m_fRadius = fRadius;
    // Derived here so that the two values agree; code that writes m_fRadius directly leaves the
    // circumference stale. A radius of 0.5 m gives about 3.14 m.
    m_fCircumference = s_fTwoPi * fRadius;
}

void RcPhysicWheel::SetPhysicToMeshOffset(const Math::Vector3& vOffset)
{
    m_vPhysicToMeshOffset = vOffset;
    MirrorTunable(*this, "%s.PhysicToMesh", vOffset);
}

void RcPhysicWheel::SetSuspensionSpring(const float& fSpring)
{
    m_fSuspensionSpring = fSpring;
    MirrorTunable(*this, "%s.Suspension.spring", fSpring);
}

void RcPhysicWheel::SetSuspensionDamping(const float& fDamping)
{
    m_fSuspensionDamping = fDamping;
    MirrorTunable(*this, "%s.Suspension.damping", fDamping);
}

void RcPhysicWheel::SetSuspensionMaxCompression(const float& fCompression)
{
    m_fSuspensionMaxCompression = fCompression;
    MirrorTunable(*this, "%s.Suspension.maxCompression", fCompression);
}

void RcPhysicWheel::SetNormalGrip(const Math::Vector2& vGrip)
{
    m_vNormalGrip = vGrip;
    MirrorTunable(*this, "%s.NormalGrip", vGrip);
}

void RcPhysicWheel::SetCollisionGrip(const Math::Vector2& vGrip)
{
    m_vCollisionGrip = vGrip;
    MirrorTunable(*this, "%s.CollisionGrip", vGrip);
}

void RcPhysicWheel::SetDriftGrip(const Math::Vector2& vGrip)
{
    m_vDriftGrip = vGrip;
    MirrorTunable(*this, "%s.DriftGrip", vGrip);
}

std::string RcPhysicWheel::GetSettingsOwner() const
{
    // The wheel's own name is qualified by its parent's, so equally named wheels on differently
    // named vehicles keep separate settings. Wheel "FL" under "Truck" gives
    // "Truck.FL.RcPhysicWheel"; a wheel without a parent gets an empty group name.
    const GameServices::Actor* pVehicle = GetOwner().GetParent();
    const std::string sWheel = GetOwner().GetName().GetString();
    return pVehicle ? pVehicle->GetName().GetString() + "." + sWheel + ".RcPhysicWheel" : std::string();
}
