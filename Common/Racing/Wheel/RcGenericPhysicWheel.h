#pragma once
// The physic wheel every wheel actor of a level carries: the wheel base with the ground ray, the
// suspension and the friction, turned into impulses on the vehicle's body (there is no wheel body). After
// each physics step it casts its ray and works out the impulses; before the next step it applies them to
// the body's velocities. On the wheel actor, a child of the vehicle actor; it declares no properties of
// its own.

#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Math/Matrix34.h"

struct WheelContact;

class RcGenericPhysicWheel : public RcPhysicWheel
{
    CV_COMPONENT_RECORD(RcGenericPhysicWheel, RcPhysicWheel);

public:
    // The ground ray: it starts above the anchor by the maximum compression and this much more, and is this
    // long (m).
    static constexpr float RAY_LIFT = 1.0f;
    static constexpr float RAY_LENGTH = 5.0f;
    // The flags that make a surface ground; a surface with none of them is an obstacle.
    static constexpr std::uint32_t GROUND_SURFACE_FLAGS = 0x20u | 0x223000u;

    RcGenericPhysicWheel(Corvane::GameServices::Actor& oOwner,
                         const Corvane::GameServices::CreationDesc& oDesc);

    // Sets the body's engine dampings to 0 (the vehicle physics damps it itself), then, on the ground,
    // takes the contact axes and the body's inverse inertia and applies the pending impulses. Returns 0.
    int BeforePhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    // Rolls the wheel, casts the ground ray and works out the contact state and the pending impulses.
    // Returns 0.
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    void ResetImpulses() override;
    // The base lines, then the three impulses.
    void DrawDebugInfo(float fX, float fY) const override;

    float m_fPrevCompression = 0.0f;
    float m_fGroundSpeed = 0.0f; // m/s of the ground contact point along m_vForward
    // The body's inverse inertia tensor in world space, rebuilt each step (rotation part only).
    Corvane::Math::Matrix34 m_mInvInertiaWorld;
    // Pending impulses (N s along their axes), from one after-step to the next before-step.
    float m_fSuspensionImpulse = 0.0f;   // along the body's up axis
    float m_fBumpImpulse = 0.0f;         // along the contact normal, at full compression
    float m_fLateralImpulse = 0.0f;      // along m_vLateral
    float m_fLongitudinalImpulse = 0.0f; // along m_vForward
    // The contact's axes in the contact plane (unit, world).
    Corvane::Math::Vector3 m_vForward;
    Corvane::Math::Vector3 m_vLateral;

private:
    // Steps 4 to 9 of the after-step: the ray, the contact point and the contact state.
    void ProbeGround(WheelContact& oContact, const Corvane::Math::Matrix34& oBodyPose);
    // Step 10: the four impulses of a wheel that touches something.
    void ComputeImpulses(const WheelContact& oContact, float fStep);
    void TakeContactAxes(const Corvane::Math::Matrix34& oBodyPose);
};

// The impulse (N s) along the unit direction vDirection at the contact point that takes a fifth of the two
// bodies' relative velocity along it away; 0 for a direction longer than unit and when neither body can
// be moved. fSoftness (s/kg) makes the contact give.
float SolveContactImpulse(const WheelContact& oContact, const Corvane::Math::Vector3& vDirection,
                          float fSoftness);
// Changes the velocities of the wheel's body by the world impulse vImpulse applied at vLever from its
// centre of mass, with the wheel's inverse inertia of this step.
void ApplyImpulse(const RcGenericPhysicWheel& oWheel, const Corvane::Math::Vector3& vLever,
                  const Corvane::Math::Vector3& vImpulse);
