#pragma once
// What a component that wants a vehicle's collisions implements, as one of its bases: it puts itself into
// one of the vehicle physics' listener slots and takes itself out before it goes. Called on the main thread
// from the vehicle physics' collision slot.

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
