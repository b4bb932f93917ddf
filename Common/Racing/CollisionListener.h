#pragma once
// What a class that wants a vehicle's collisions implements, as one of its bases: the vehicle physics
// calls it for each contact its body reports, from the engine's collision slot, on the main thread. The
// listener puts itself into one of the physics' slots and clears it before it goes; the physics owns
// nothing.

namespace Corvane::Physics
{
struct ContactReport;
}

class CollisionListener
{
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollision(const Corvane::Physics::ContactReport& oContact) = 0;
};
