#pragma once
// Makes and destroys physics actors, and makes joints, in the running physics world
// (PhysicsManager::GetInstance). Free of state; main thread only. The world owns an actor from CreateActor
// to DestroyActor, and a joint until it breaks or one of its actors lets it go.

namespace Corvane::Physics
{

class Actor;
struct ActorDesc;
class DistanceJoint;
class DistanceJointDesc;
class Joint;
class JointDesc;

class PhysicsFactory
{
public:
    // The new actor, in the world at once; null without a world, and for a description without shapes,
    // with a collision group out of range, a box without volume, unusable height-field or mesh data, or a
    // plane, height field or mesh on a moving body (reported).
    // Of the body description the stand-in uses the mass, the two dampings and the flags.
    static Actor* CreateActor(const ActorDesc& oDesc);
    // Takes the actor out of its world and destroys it; null does nothing.
    // Destroys the actor's joints too.
    static void DestroyActor(Actor* pActor);
    // The new joint, constraining at once while both its actors are active; null without a world, and for
    // a description the joint's kind refuses or of a kind the stand-in does not make (six-degree joints
    // only), or between two actors of which neither moves (reported).
    static Joint* CreateJoint(const JointDesc& oDesc);
    // The new distance joint, holding from the next step on; null without a world and for a description
    // that does not validate or ties two actors of which neither moves (reported).
    static DistanceJoint* CreateDistanceJoint(const DistanceJointDesc& oDesc);
};

} // namespace Corvane::Physics
