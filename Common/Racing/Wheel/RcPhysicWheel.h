#pragma once
// The base of a vehicle's wheels: placement, suspension and grip tuning, the per-step contact state the
// vehicle physics reads and fills, the distance rolled and the drawn pose of the wheel mesh. On a wheel
// actor, a child of the vehicle actor; never created on its own. Manage places the mesh; the physics-step
// slots roll the wheel (the ground probe and its impulses are RcGenericPhysicWheel's). A wheel of a
// vehicle driven by a local player is tunable under "<vehicle>.<wheel>.RcPhysicWheel". Offsets are body
// space, in metres; body +X is right, -Y forward, +Z up.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Common/Racing/Wheel/WheelAxle.h"
#include "Common/Racing/Wheel/WheelSide.h"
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

namespace Corvane::Physics
{
class Actor;
}

class RcVehicle;

// The collision groups the wheels' ground rays may hit (one bit per group; each ray also leaves out its
// own vehicle's group). Every group until the engine class sets the game's mask when it is made.
extern std::uint32_t g_uWheelRayGroupMask;

class RcPhysicWheel : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcPhysicWheel, Corvane::GameServices::Component);

public:
    // Longer groups (vehicle and wheel actor names) get no settings: the wheel keeps its properties.
    static constexpr std::size_t SETTINGS_GROUP_LENGTH = 63;

    RcPhysicWheel(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for the frame and physics slots, declares the 17 settings with the current values when the
    // parent's vehicle is driven by a local player (a setting that exists keeps its value), and takes the
    // parent's rigid body.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // With settings: listens to them and loads them all.
    int Start(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: places the mesh (UpdateMeshPose). Returns 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Rolls the wheel by its drive speed. Returns 0.
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    // Reloads all 17 values from the settings into the fields (not through the properties); a change made
    // in the tuning menu outside the editor also tells the editor the actor changed.
    void OnSettingChanged(std::uint32_t uId) override;

    // m of compression at which the spring carries the wheel's share of the body's weight; the largest
    // float without a spring.
    virtual float GetRestCompression() const;
    // Drops the impulses waiting for the next physics step (none here).
    virtual void ResetImpulses() {}
    // The wheel's debug lines, one every 20 pixels down from (fX, fY).
    virtual void DrawDebugInfo(float fX, float fY) const;

    // World position of the wheel mesh's pivot (the hub); the origin without a physics body.
    Corvane::Math::Vector3 GetWorldPosition() const;
    // Puts the wheel mesh at the hub, turned by the body, the steering and the spin of the distance rolled.
    void UpdateMeshPose();
    // The tuning of another wheel, its settings following as the properties' setters make them (Side and
    // Axle stay); nothing for null.
    void CopyFrom(const RcPhysicWheel* pSource);
    // The vehicle's physics actor 0; null without one.
    Corvane::Physics::Actor* GetBodyActor() const;

    WheelSide GetSide() const { return m_eSide; }
    // A choice of another enumeration, or no choice, is refused and leaves the side as it was.
    void SetSide(const Corvane::Core::GenericStringEnum& oSide);
    WheelAxle GetAxle() const { return m_eAxle; }
    // Front wheels steer, the others do not; a refused choice changes neither.
    void SetAxle(const Corvane::Core::GenericStringEnum& oAxle);
    Corvane::Math::Vector3 GetOffset() const { return m_vOffset; }
    float GetRadius() const { return m_fRadius; }
    // Also keeps the circumference the drawn spin is measured against.
    void SetRadius(const float& fRadius);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // The group of this wheel's settings, what replaces "%s" in their keys: "<vehicle actor>.<wheel
    // actor>.RcPhysicWheel"; empty without a parent.
    std::string GetSettingsOwner() const;

    // Contact state of the last physics step, written by the ground probe (world space).
    float m_fRolledDistance = 0.0f;               // m; its fraction of the circumference is the drawn spin
    Corvane::Math::Vector3 m_vContactPoint;       // ground noise included
    Corvane::Math::Vector3 m_vContactNormal;      // unit
    std::uint32_t m_uSurfaceFlags = 0;            // of the surface the ground ray hit
    float m_fGroundHeight = 0.0f;                 // Z of the contact point
    float m_fHitFraction = 0.0f;                  // hit distance / ray length; the largest float on a miss
    Corvane::Math::Vector3 m_vAnchor;             // the Offset point this step
    Corvane::Math::Vector3 m_vOffset;             // suspension anchor: the ground point at full extension
    Corvane::Math::Vector3 m_vPhysicToMeshOffset; // from the anchor to the wheel mesh's pivot
    float m_fCompression = 0.0f;                  // m, 0 to max compression, along the body's Z axis
    bool m_bOnObstacle = false;                   // the ray hit a surface that is not ground
    bool m_bOnGround = false;
    bool m_bMotorized = false;
    bool m_bSteeringEnabled = false;
    RcSettingBinding m_xSettings{RcSettingBinding::E_FLAG_ONE}; // the switches are on only at 1
    // Inputs of this step, written by the vehicle physics.
    float m_fLongGrip = 0.0f;         // friction coefficient along the wheel
    float m_fLatGrip = 0.0f;          // friction coefficient across the wheel
    float m_fSideSlip = 0.0f;         // lateral softness per m/s of drive speed
    float m_fRadius = 0.0f;           // m
    float m_fDriveSpeed = 0.0f;       // m/s the wheel is driven to roll at
    float m_fPenetration = 0.0f;      // m: the compression unclamped (height of the contact above the anchor)
    float m_fSuspensionSpring = 0.0f; // per unit of body mass: acceleration per m of compression
    float m_fSuspensionDamping = 0.0f;        // per unit of body mass: acceleration per m/s of compression
    float m_fSuspensionMaxCompression = 0.0f; // m
    float m_fLoad = 0.0f;       // the wheel's share of the body's weight (written by the physics settings)
    float m_fSteerAngle = 0.0f; // radians, positive toward +X
    float m_fMaxNormalRatio = 0.0f;   // cap of the friction's normal force, times the static suspension force
    float m_fCircumference = 0.0f;    // m: 2π × radius
    float m_fBrake = 0.0f;            // 0 to 1, for the drawn spin only
    float m_fStabilityControl = 0.0f; // share of the lateral impulse moved to the centre of mass
    Corvane::Math::Vector3 m_vPrevBodyPos;                    // the body at the previous physics step
    Corvane::Math::Vector3 m_vBodyVelocity;                   // m/s by finite difference (debug display)
    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr; // the vehicle's body the wheel hangs on
    const RcVehicle* m_pVehicle = nullptr;                    // the parent actor's vehicle; not owned
    WheelSide m_eSide{WheelSide::E_SIDE_CENTER};
    WheelAxle m_eAxle{WheelAxle::E_AXLE_CENTER};
    // Grip coefficients: x lateral (body X), y longitudinal (body Y).
    Corvane::Math::Vector2 m_vDriftGrip;
    Corvane::Math::Vector2 m_vNormalGrip;
    Corvane::Math::Vector2 m_vCollisionGrip;
    bool m_bMirrorMesh = false;  // the mesh is turned half a turn about its Z axis and spins the other way
    float m_fGroundNoise = 0.0f; // m: amplitude of the ground's bumps under the wheel; 0 for none

protected:
    // The physics manager's step (s); 0 without a physics manager.
    static float GetPhysicsStep();
    // Adds this step's drive to the distance rolled and measures the body's velocity.
    void AdvanceRolling();

private:
    // Whether the parent's vehicle is driven by a local player (the wheel then has settings).
    bool IsTunable() const;
    // The countdown's spin: rear wheels of a vehicle whose throttle is held turn on the grid.
    void AddCountdownSpin();
};
