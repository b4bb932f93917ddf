#pragma once
// Bullet's world as the physics manager runs it; made and owned by the manager. A step refreshes the
// broadphase bounds of the bodies Bullet moves, the dynamic ones awake, and no others: a static or
// kinematic body moves only when the engine places or moves it, and the engine refreshes its bounds then
// (Actor); a sleeping body does not move. A step predicts the bodies' motion for continuous collision only
// when a body asks for it.

#include <btBulletDynamicsCommon.h>

namespace Corvane::Physics
{

class DynamicsWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override;

protected:
    void createPredictiveContacts(btScalar fStep) override;
};

} // namespace Corvane::Physics
