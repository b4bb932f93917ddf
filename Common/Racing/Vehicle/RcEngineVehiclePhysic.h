#pragma once
// The general vehicle physics: before each physics step it gives the wheels their drive speed and
// steering, after it (once the wheels have probed the ground) it gathers their contacts, stabilises the
// body and sets every wheel's grip for the next step (physics-step slots); each frame it takes the
// vehicle's steering. On the vehicle actor, beside its wheels' parent rigid body and physics settings; it
// declares no properties of its own. The after-step's stages are shared with the truck's own after-step.

#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/Math/Vector2.h"

#include <array>

namespace Corvane::Physics
{
class Actor;
}

class RcEngineVehiclePhysic : public RcVehiclePhysic
{
    CV_COMPONENT_RECORD(RcEngineVehiclePhysic, RcVehiclePhysic);

public:
    static constexpr int s_iMaxWheels = 6;

    RcEngineVehiclePhysic(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc);

    // The base's, then the physics slots; keeps the rigid body's centre of mass as loaded.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Takes the actor's child wheels, in child order, up to s_iMaxWheels. Returns 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: the vehicle's steering angle, then the base's. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The box inertia of the settings, then each wheel's drive speed (the wheel farthest from the turning
    // centre rolls at the target speed) and steering. 0.
    int BeforePhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    // The stabilising loads, the grip of the next step, the dampings. 0.
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    // The base's; then a new touch of another vehicle starts the collision grip and aligns the target speed
    // with the body (nearly at once, or only a tenth of the way when hit from behind), and a soft contact
    // at rest aligns it too. 0.
    int OnCollisionPhysics(const Corvane::Physics::ContactReport& oContact) override;

    void ResetMotion() override;
    RcPhysicWheel* const* GetWheels() const override { return m_apWheels; }
    Corvane::Math::Vector3 GetLinearVelocity() const override;
    Corvane::Math::Vector3 GetPredictedPosition(float fTime) const override;
    void SetSpeedFactor(float fFactor) override { m_fSpeedFactor = fFactor; }
    float GetSpeedFactor() const override { return m_fSpeedFactor; }
    float GetTargetSpeed() const override { return m_fTargetSpeed; }
    // The wheel base the physics settings worked out; 1 m without settings.
    float GetWheelBase() const override;
    // The body at the pose, at rest; the command cleared; the wheels drawn there at once.
    void SetPose(const Corvane::Math::Vector3& vPosition,
                 const Corvane::Math::Quaternion& qOrientation) override;

    virtual void OnTakeOff() {}
    virtual void OnLanding();
    // The world direction the air stick pushes against.
    virtual Corvane::Math::Vector3 GetUpAxis() const { return Corvane::Math::V_VECTOR3_Z; }

    // Moves the target speed toward the body's forward speed (weight 0 to 1: how much of the old target a
    // step keeps), and the vehicle's driving speed with it; nothing while the vehicle waits for the start or
    // the body is kinematic.
    void SyncTargetSpeed(float fWeight);
    // A new centre of mass (body frame) for the rigid body and for the swing that turns it in a drift: a
    // car that changes into another model takes that model's.
    void SetBaseCenterOfMass(const Corvane::Math::Vector3& vOffset);

    RcPhysicWheel* m_apWheels[s_iMaxWheels] = {}; // not owned
    float m_fSpeedFactor = 1.0f;
    float m_fSteerAngle = 0.0f;                 // radians, positive toward +X
    float m_fTimeSinceCollision = 0.0f;         // s since the last touch of another vehicle
    float m_fDriftTimer = 0.0f;                 // s: the drift's end, or the grip's recovery after one
    Corvane::Math::Vector3 m_vBaseCenterOfMass; // body frame: the rigid body's centre of mass as loaded

protected:
    // What every stage of the after-step reads: the body, its axes (world) and its motion after the step.
    struct StepFrame
    {
        Corvane::Physics::Actor* pBody = nullptr;
        Corvane::Math::Vector3 vForward;
        Corvane::Math::Vector3 vUp;
        Corvane::Math::Vector3 vSide;
        float fForwardSpeed = 0.0f; // m/s
        float fSideSpeed = 0.0f;    // m/s
        float fMass = 0.0f;         // kg, the body's current mass
        float fStep = 0.0f;         // s
    };
    // How the grip pass treats a drift and the ground's grip factor.
    enum GripRule
    {
        // The grip moves toward the drift grip by the drift factor; each wheel's ground starts at factor 1.
        E_GRIP_BLEND,
        // A drift takes the drift grip outright; a wheel on ground of no surface entry keeps the factor of
        // the wheel before it.
        E_GRIP_TRUCK
    };

    // Where the truck's after-step differs from the general one.
    struct StepRules
    {
        Corvane::Math::Vector3 vAntiSwayDirection; // world
        GripRule eGrip;
        // On the ground only the side component of the linear damping follows the speed.
        bool bSideDampingBySpeed;
    };

    // The after-step's stages in order, filling oFrame: false without a physics body or settings, when the
    // step does nothing.
    bool RunAfterStep(const StepRules& oRules, StepFrame& oFrame);
    // The lean (radians) the roll spring aims at on the ground: a two-wheeler's into its turn with the
    // settings' auto incline, else none.
    virtual float ComputeLean(const StepFrame& oFrame);
    bool IsGrounded() const { return m_nGroundedWheels > 0; }
    // The centre of mass swung sideways by fAngle (radians) about the body's forward axis.
    void SwingCenterOfMass(float fAngle);

private:
    bool BeginAfterStep(StepFrame& oFrame);
    // The rotation taking the body's up axis onto the wheels' mean contact normal, as roll (about the
    // forward axis) and pitch (about the side axis), radians.
    void GetAlignmentErrors(const StepFrame& oFrame, float& fRoll, float& fPitch) const;
    void ApplyPitchSpring(const StepFrame& oFrame, float fPitch);
    // Turns the heading toward the direction of travel while the body slides past the start angle.
    void ApplyAntiSpin(const StepFrame& oFrame);
    // Holds the body at fLean (radians) off the ground normal.
    void ApplyRollSpring(const StepFrame& oFrame, float fRoll, float fLean);
    // Each compressed wheel pushed along vDirection (world) and its partner across the axle pulled back.
    void ApplyAntiSwayBars(const StepFrame& oFrame, const Corvane::Math::Vector3& vDirection);
    void ApplyStickToGround(const StepFrame& oFrame);
    // Each wheel's grip, side slip, brake factor and ground noise for the next step.
    void ApplyGrip(const StepFrame& oFrame, GripRule eRule);
    // bSideBySpeed: on the ground only the side component of the linear damping follows the speed.
    void ApplyDamping(const StepFrame& oFrame, bool bSideBySpeed);
    // A body rolling backwards against a forward command takes the target speed back.
    void CheckRollingBackwards(const StepFrame& oFrame);

    void GatherContacts();
    // The lean of a two-wheeler into its turn (radians), the centre of mass swung by what it cannot lean.
    float ComputeBikeLean(const StepFrame& oFrame);
    // The drift state and the drifting grip of one wheel; returns the wheel's grip before the collision
    // rule.
    Corvane::Math::Vector2 DriftGrip(const StepFrame& oFrame, const RcPhysicWheel& oWheel,
                                     const Corvane::Math::Vector2& vGrip, float fDrift0, GripRule eRule);
    // The arcade style's drift state after one wheel; bMoving: rolling, with a wheel on the ground.
    void UpdateArcadeDrift(const StepFrame& oFrame, bool bMoving);
    Corvane::Physics::Actor* GetBody() const;

public:
    // The anti-sway bars' wheel pairs and what they were found from: the wheels, their axles and sides.
    struct SwayPartners
    {
        unsigned int uCount = 0;
        std::array<const RcPhysicWheel*, s_iMaxWheels> apWheels{};
        std::array<int, s_iMaxWheels> aiAxles{};
        std::array<int, s_iMaxWheels> aiSides{};
        std::array<const RcPhysicWheel*, s_iMaxWheels> apPartners{};
    };
    // For each wheel, the last wheel across its axle: same axle, another side, neither side the centre;
    // null when there is none. The pairs are only looked for again when the wheels, an axle or a side
    // differ from those oPairs was found from.
    static void FindSwayPartners(RcPhysicWheel* const* apWheels, unsigned int uCount, SwayPartners& oPairs);

private:
    SwayPartners m_xSwayPartners;
};
