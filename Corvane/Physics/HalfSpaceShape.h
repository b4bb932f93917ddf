#pragma once
// A plane shape of the level (the sea under a circuit): Bullet's plane, which holds everything below it,
// with bounds that say so when its normal lies along an axis of the world, so that Bullet tests a body
// against it only once the body comes near its surface. Made by Physics::Actor for each plane shape and
// never changed after; main thread.

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

namespace Corvane::Physics
{

class HalfSpaceShape final : public btStaticPlaneShape
{
public:
    using btStaticPlaneShape::btStaticPlaneShape;

    // Along the normal's axis the bounds end a clearance above the surface (s_fClearance); the other axes,
    // and every axis of a plane turned off the world's axes, are unbounded as Bullet's plane has them.
    void getAabb(const btTransform& oPlace, btVector3& vMin, btVector3& vMax) const override;

    // m: more than Bullet's distance for keeping a contact with a body of a few metres (a few centimetres).
    static constexpr btScalar s_fClearance = 1.0f;
};

} // namespace Corvane::Physics
