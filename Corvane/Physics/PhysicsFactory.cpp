#include "Corvane/Physics/PhysicsFactory.h"

#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"

namespace Corvane::Physics
{

Actor* PhysicsFactory::CreateActor(const ActorDesc& oDesc)
{
    PhysicsManager* pManager = PhysicsManager::GetInstance();
    return pManager ? pManager->CreateActor(oDesc) : nullptr;
}

void PhysicsFactory::DestroyActor(Actor* pActor)
{
    // A live actor's world is alive: the world destroys the actors it still holds when it goes.
    if (pActor)
    {
        pActor->m_oManager.DestroyActor(*pActor);
    }
}

Joint* PhysicsFactory::CreateJoint(const JointDesc& oDesc)
{
    PhysicsManager* pManager = PhysicsManager::GetInstance();
    return pManager ? pManager->CreateJoint(oDesc) : nullptr;
}

DistanceJoint* PhysicsFactory::CreateDistanceJoint(const DistanceJointDesc& oDesc)
{
    PhysicsManager* pManager = PhysicsManager::GetInstance();
    return pManager ? pManager->CreateDistanceJoint(oDesc) : nullptr;
}

} // namespace Corvane::Physics
