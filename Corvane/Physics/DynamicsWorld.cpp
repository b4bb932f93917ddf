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

// Bullet's pass predicts every awake body's motion over the step, then makes contacts ahead of it only for
// a body whose motion threshold is set and exceeded. Without such a body it makes none, and the predicted
// motions are thrown away: the pass then only drops the last step's contacts ahead and resets the bodies'
// hit fractions, as Bullet does before any prediction.
void DynamicsWorld::createPredictiveContacts(btScalar fStep)
{
    for (int i = 0; i < m_nonStaticRigidBodies.size() && getDispatchInfo().m_useContinuous; ++i)
    {
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0.0f)
        {
            btDiscreteDynamicsWorld::createPredictiveContacts(fStep);
            return;
        }
    }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
    }
}

} // namespace Corvane::Physics
