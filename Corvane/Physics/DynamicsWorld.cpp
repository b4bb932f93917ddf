#include "Corvane/Physics/DynamicsWorld.h"

namespace Corvane::Physics
{

// In the world's order, as Bullet's own refresh goes.
void DynamicsWorld::updateAabbs()
{
    for (int i = 0; i < m_collisionObjects.size(); ++i)
    {
        btCollisionObject* pObject = m_collisionObjects[i];
        if (!pObject->isStaticOrKinematicObject() && pObject->isActive())
        {
            updateSingleAabb(pObject);
        }
    }
}

} // namespace Corvane::Physics
