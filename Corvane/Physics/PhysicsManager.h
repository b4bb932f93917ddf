#pragma once
// The physics world on Bullet, Z up. The engine makes it from the game's description at start-up and
// destroys it at shut-down; the frame step calls Step once per physics step, one fixed step at a time.

#include "Corvane/Physics/PhysicsManagerDesc.h"

#include <memory>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace Corvane::Physics
{

class PhysicsManager
{
public:
    PhysicsManager();
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;
    // Bodies still in the world belong to their owners, who must have removed them by now.
    ~PhysicsManager();

    // Builds the world; 0 on success. A second Create, a fixed step that is not a positive number, or a
    // missing or non-finite gravity is refused (CV_E_FAILED) and leaves the manager as it was.
    int Create(const PhysicsManagerDesc& oDesc);
    // Advances the world by one step of fStep seconds: no sub-steps, no interpolation.
    void Step(float fStep);

    btDiscreteDynamicsWorld* GetWorld() const { return m_pWorld.get(); }
    int GetStepCount() const { return m_iStepCount; }
    float GetFixedStep() const { return m_oDesc.m_fFixedStep; }

private:
    PhysicsManagerDesc m_oDesc;
    // Declared in the order of making, so that they are destroyed in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> m_pCollisionConfiguration;
    std::unique_ptr<btCollisionDispatcher> m_pDispatcher;
    std::unique_ptr<btDbvtBroadphase> m_pBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_pSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_pWorld;
    int m_iStepCount = 0;
};

} // namespace Corvane::Physics
