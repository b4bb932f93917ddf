#pragma once
// A distance joint: holds two actors' origins between a least and a most distance and springs them toward
// a target distance. Made by PhysicsFactory::CreateDistanceJoint and owned by the physics manager, which runs
// it before every step while both actors are active; destroying either actor destroys it. Main thread.

#include "Corvane/Physics/DistanceJointDesc.h"

namespace Corvane::Physics
{

class Actor;

class DistanceJoint
{
public:
    explicit DistanceJoint(const DistanceJointDesc& oDesc) : m_oDesc(oDesc) {}
    DistanceJoint(const DistanceJoint&) = delete;
    DistanceJoint& operator=(const DistanceJoint&) = delete;

    Actor* GetActor(int iIndex) const;
    const DistanceJointDesc& GetDesc() const { return m_oDesc; }
    // Takes the description's distances, spring and flags from the next step on: 0, or CV_E_FAILED for a
    // description of other actors (reported), which changes nothing.
    int SetDesc(const DistanceJointDesc& oDesc);

    // Before a step: the spring's force on both actors, and actors outside the limits put back on them with
    // no speed apart along the joint (a static actor stays, the other one moves the whole way).
    void Solve() const;

private:
    DistanceJointDesc m_oDesc;
};

} // namespace Corvane::Physics
