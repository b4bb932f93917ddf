#include "Corvane/Physics/PhysicsManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace Corvane::Physics
{

namespace
{

bool IsUsable(const PhysicsManagerDesc& oDesc)
{
    const auto oGravity = oDesc.m_oParameters.find(PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY);
    return CV_TEST(oDesc.m_fFixedStep > 0.0f && std::isfinite(oDesc.m_fFixedStep)) &&
           CV_TEST(oGravity != oDesc.m_oParameters.end() && std::isfinite(oGravity->second));
}

} // namespace

PhysicsManager::PhysicsManager() = default;

PhysicsManager::~PhysicsManager() = default;

int PhysicsManager::Create(const PhysicsManagerDesc& oDesc)
{
    if (!CV_TEST(!m_pWorld) || !IsUsable(oDesc))
    {
        return CV_E_FAILED;
    }
    m_oDesc = oDesc;
    m_pCollisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>();
    m_pDispatcher = std::make_unique<btCollisionDispatcher>(m_pCollisionConfiguration.get());
    m_pBroadphase = std::make_unique<btDbvtBroadphase>();
    m_pSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_pWorld = std::make_unique<btDiscreteDynamicsWorld>(m_pDispatcher.get(), m_pBroadphase.get(),
                                                         m_pSolver.get(), m_pCollisionConfiguration.get());
    const float fGravity = m_oDesc.m_oParameters.at(PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY);
    m_pWorld->setGravity(btVector3(0.0f, 0.0f, -fGravity));
    m_iStepCount = 0;
    return 0;
}

void PhysicsManager::Step(float fStep)
{
    if (!CV_TEST(m_pWorld) || !CV_TEST(fStep > 0.0f))
    {
        return;
    }
    // No sub-steps: Bullet then integrates exactly fStep and leaves no remainder to interpolate.
    m_pWorld->stepSimulation(fStep, 0);
    ++m_iStepCount;
}

} // namespace Corvane::Physics
