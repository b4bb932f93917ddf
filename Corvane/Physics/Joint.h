#pragma once
// A physics joint: a constraint between two actors, made from a description by PhysicsFactory::CreateJoint
// and owned by the physics manager. It constrains while both its actors are active. A breakable joint that
// pushes or twists harder than its limits within a step breaks: it stops constraining at once and the
// manager destroys it after that step. Destroying either actor, or the actor's ReleaseJoints, destroys it
// too. The manager keeps joints it destroyed for the next ones, so that a joint made in the race takes no
// heap memory. Main thread only.

#include "Corvane/Physics/SixDofJointDesc.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <optional>

namespace Corvane::Physics
{

class Actor;

class Joint
{
public:
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;
    ~Joint();

    // The actors it ties, 0 and 1 as the description gave them.
    Actor* GetActor(int iIndex) const;
    // The description it was made from.
    const JointDesc& GetDesc() const { return m_oDesc; }

    // From now on the joint breaks in a step in which it pushes harder than fMaxForce (N) or twists harder
    // than fMaxTorque (N m); the stand-in holds it to the smaller of the two, as an impulse over the step.
    void SetBreakable(float fMaxForce, float fMaxTorque);
    bool IsBreakable() const { return m_bBreakable; }
    bool IsBroken() const;

private:
    friend class PhysicsManager;

    // Kept by the manager, not made yet.
    Joint() = default;
    // Made from a description the manager has checked, not breakable; the joint is not in the world yet.
    void Make(float fFixedStep, const SixDofJointDesc& oDesc);
    // Back to not made, out of the world, its actors forgotten.
    void Clear();
    btGeneric6DofSpring2Constraint& GetConstraint() { return *m_oConstraint; }
    bool IsInWorld() const { return m_bInWorld; }
    void SetInWorld(bool bInWorld) { m_bInWorld = bInWorld; }

    SixDofJointDesc m_oDesc;
    std::optional<btGeneric6DofSpring2Constraint> m_oConstraint;
    float m_fFixedStep = 0.0f;
    bool m_bBreakable = false;
    bool m_bInWorld = false;
};

} // namespace Corvane::Physics
