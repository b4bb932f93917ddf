#pragma once
// The base of a vehicle's wheels: placement, suspension and grip tuning and the per-step contact state
// the vehicle physics reads and fills (Manage and physics-step slots). On a wheel actor, a child of the
// vehicle actor; never created on its own. Tunable under "<vehicle>.<wheel>.RcPhysicWheel" in editor
// mode. Offsets are body space, in metres.

#include "Common/Racing/WheelAxle.h"
#include "Common/Racing/WheelSide.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <string>

namespace Corvane::GameServices
{
class RigidBody;
}

// The collision groups the wheels' ground rays may hit (one bit per group; each ray also leaves out its
// own vehicle's group). Every group until the engine class sets the game's mask when it is made.
extern std::uint32_t g_uWheelRayGroupMask;

class RcPhysicWheel : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcPhysicWheel, Corvane::GameServices::Component);

public:
    RcPhysicWheel(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    WheelSide GetSide() const { return m_eSide; }
    // A choice of another enumeration, or no choice, is refused and leaves the side as it was.
    void SetSide(const Corvane::Core::GenericStringEnum& oSide);
    WheelAxle GetAxle() const { return m_eAxle; }
    // Front wheels steer, the others do not; a refused choice changes neither.
    void SetAxle(const Corvane::Core::GenericStringEnum& oAxle);
    bool GetMotorized() const { return m_bMotorized; }
    void SetMotorized(const bool& bMotorized);
    bool GetSteeringEnabled() const { return m_bSteeringEnabled; }
    void SetSteeringEnabled(const bool& bEnabled);
    Corvane::Math::Vector3 GetOffset() const { return m_vOffset; }
    void SetOffset(const Corvane::Math::Vector3& vOffset);
    float GetRadius() const { return m_fRadius; }
    // Also keeps the circumference the drawn spin is measured against.
    void SetRadius(const float& fRadius);
    Corvane::Math::Vector3 GetPhysicToMeshOffset() const { return m_vPhysicToMeshOffset; }
    void SetPhysicToMeshOffset(const Corvane::Math::Vector3& vOffset);
    float GetSuspensionSpring() const { return m_fSuspensionSpring; }
    void SetSuspensionSpring(const float& fSpring);
    float GetSuspensionDamping() const { return m_fSuspensionDamping; }
    void SetSuspensionDamping(const float& fDamping);
    float GetSuspensionMaxCompression() const { return m_fSuspensionMaxCompression; }
    void SetSuspensionMaxCompression(const float& fCompression);
    Corvane::Math::Vector2 GetNormalGrip() const { return m_vNormalGrip; }
    void SetNormalGrip(const Corvane::Math::Vector2& vGrip);
    Corvane::Math::Vector2 GetCollisionGrip() const { return m_vCollisionGrip; }
    void SetCollisionGrip(const Corvane::Math::Vector2& vGrip);
    Corvane::Math::Vector2 GetDriftGrip() const { return m_vDriftGrip; }
    void SetDriftGrip(const Corvane::Math::Vector2& vGrip);

    // The hub (the wheel mesh's pivot) in world space: its two offsets and its suspension travel, placed by
    // physics actor 0 of its body; the origin while it hangs on no body with a physics actor.
    Corvane::Math::Vector3 GetWorldPosition() const;

    // Contact state of the last physics step, written by the wheel's ground probe.
    Corvane::Math::Vector3 m_vContactNormal; // world, unit
    float m_fCompression = 0.0f;             // m of suspension travel along the body's Z axis
    bool m_bOnGround = false;
    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr; // the vehicle's body the wheel hangs on

    Corvane::Math::Vector3 m_vOffset;             // suspension anchor: the ground point at full extension
    Corvane::Math::Vector3 m_vPhysicToMeshOffset; // from the anchor to the wheel mesh's pivot
    bool m_bMotorized = false;
    bool m_bSteeringEnabled = false;
    bool m_bSettingsDeclared = false;
    float m_fRadius = 0.0f; // m
    float m_fSuspensionSpring = 0.0f;
    float m_fSuspensionDamping = 0.0f;
    float m_fSuspensionMaxCompression = 0.0f; // m
    float m_fCircumference = 0.0f;            // m: 2π × radius
    WheelSide m_eSide{WheelSide::E_SIDE_CENTER};
    WheelAxle m_eAxle{WheelAxle::E_AXLE_CENTER};
    // Grip coefficients: x lateral (body X), y longitudinal (body Y).
    Corvane::Math::Vector2 m_vDriftGrip;
    Corvane::Math::Vector2 m_vNormalGrip;
    Corvane::Math::Vector2 m_vCollisionGrip;
    bool m_bMirrorMesh = false; // the mesh is turned half a turn about its Z axis and spins the other way

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // The group of this wheel's settings, what replaces "%s" in their keys: "<vehicle actor>.<wheel
    // actor>.RcPhysicWheel".
    std::string GetSettingsOwner() const;
};
