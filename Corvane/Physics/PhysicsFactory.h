#pragma once
// Makes and destroys physics actors in the running physics world (PhysicsManager::GetInstance). Free of
// state; main thread only. The world owns an actor from CreateActor to DestroyActor.

namespace Corvane::Physics
{

class Actor;
struct ActorDesc;

class PhysicsFactory
{
public:
    // The new actor, in the world at once; null without a world, and for a description without shapes,
    // with a collision group out of range, a box without volume, unusable height-field or mesh data, or a
    // plane, height field or mesh on a moving body (reported).
    // Of the body description the stand-in uses the mass, the two dampings and the flags.
    static Actor* CreateActor(const ActorDesc& oDesc);
    // Takes the actor out of its world and destroys it; null does nothing.
    static void DestroyActor(Actor* pActor);
};

} // namespace Corvane::Physics
