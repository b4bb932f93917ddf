#pragma once
// Bullet's dispatcher as the physics manager runs it; made and owned by the manager. A body of several
// shapes above a level's mesh, clear of it, costs Bullet's contact test a walk through each of its shapes
// and the mesh's tree every step, and the test then finds nothing and changes nothing. The dispatcher
// tells such a pair from the mesh's grid and leaves it; any other pair goes through Bullet's test as
// before. Main thread.

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace Corvane::Physics
{

class CollisionDispatcher final : public btCollisionDispatcher
{
public:
    explicit CollisionDispatcher(btCollisionConfiguration* pConfiguration);

private:
    static void NearCallback(btBroadphasePair& oPair, btCollisionDispatcher& oDispatcher,
                             const btDispatcherInfo& oInfo);
    // Whether Bullet's test of the pair would find no contact and change no state: a compound body against
    // a gridded mesh, its algorithms all made for the compound as it is, no contact kept, and every shape's
    // box overlapping the mesh's box but no leaf of it.
    bool IsClear(const btBroadphasePair& oPair, const btDispatcherInfo& oInfo);

    btManifoldArray m_vManifolds; // IsClear's scratch
};

} // namespace Corvane::Physics
