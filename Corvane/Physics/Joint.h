#pragma once
// A physics joint: a constraint between two actors, made from a description by PhysicsFactory::CreateJoint
// and owned by the physics manager. It constrains while both its actors are active. A breakable joint that
// pushes or twists harder than its limits within a step breaks: it stops constraining at once and the
// manager destroys it after that step. Destroying either actor, or the actor's ReleaseJoints, destroys it
// too. Main thread only.

#include <memory>

class btGeneric6DofSpring2Constraint;

namespace Corvane::Physics
{

class Actor;
class JointDesc;
class SixDofJointDesc;

class Joint
{
public:
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;
    ~Joint();

    // The actors it ties, 0 and 1 as the description gave them.
    Actor* GetActor(int iIndex) const;
    // The description it was made from.
    const JointDesc& GetDesc() const { return *m_pDesc; }

    // From now on the joint breaks in a step in which it pushes harder than fMaxForce (N) or twists harder
    // than fMaxTorque (N m); the stand-in holds it to the smaller of the two, as an impulse over the step.
    void SetBreakable(float fMaxForce, float fMaxTorque);
    bool IsBreakable() const { return m_bBreakable; }
    bool IsBroken() const;

private:
    friend class PhysicsManager;

    // Built by the manager from a description it has checked; the joint is not in the world yet.
    Joint(float fFixedStep, const SixDofJointDesc& oDesc);
    btGeneric6DofSpring2Constraint& GetConstraint() const { return *m_pConstraint; }
    bool IsInWorld() const { return m_bInWorld; }
    void SetInWorld(bool bInWorld) { m_bInWorld = bInWorld; }

    std::unique_ptr<JointDesc> m_pDesc;
    std::unique_ptr<btGeneric6DofSpring2Constraint> m_pConstraint;
    float m_fFixedStep;
    bool m_bBreakable = false;
    bool m_bInWorld = false;
};

} // namespace Corvane::Physics
