#include "Corvane/GameServices/RigidBody.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Corvane/Math/MathTestHelpers.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Corvane::Math::Test::IsNear;
using Corvane::Math::Test::IsSameRotation;

namespace
{

class RigidBodyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Core::DataCheck::SetLogToStderr(false);
        Core::DataCheck::ClearReports();
        ASSERT_EQ(m_oManager.Create(Physics::PhysicsManagerDesc()), 0);
        Physics::ActorDesc oGround;
        oGround.m_vShapes.push_back(Physics::ShapeDesc());
        oGround.m_vShapes.back().m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
        Physics::PhysicsFactory::CreateActor(oGround);
        m_pActor = m_oLevel.CreateActor("Crate", nullptr);
        m_pActor->SetPos({1.0f, 2.0f, 3.0f});
        m_pActor->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, 0.3f));
        m_pBody = static_cast<GameServices::RigidBody*>(
            m_pActor->AddComponent(std::make_unique<GameServices::RigidBody>(*m_pActor)));
        m_pBody->m_vShapes.push_back(Physics::ShapeDesc());
        m_pBody->m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
        m_pBody->m_oBody.m_fMass = 20.0f;
    }
    void TearDown() override { Core::DataCheck::SetLogToStderr(true); }

    void Run(int iSteps)
    {
        for (int i = 0; i < iSteps; ++i)
        {
            m_oManager.Step(m_oManager.GetFixedStep());
        }
    }

    Physics::PhysicsManager m_oManager;
    GameServices::Level m_oLevel{"DATA:/LEVELS/TEST.CLM"};
    GameServices::Actor* m_pActor = nullptr;
    GameServices::RigidBody* m_pBody = nullptr;
};

} // namespace

TEST_F(RigidBodyTest, ItsBodyIsMadeAtTheActorWhenItStartsAndMovesTheActor)
{
    EXPECT_EQ(m_pBody->GetPhysicActorCount(), 0);
    ASSERT_EQ(m_pActor->Start(), 0);
    ASSERT_EQ(m_pBody->GetPhysicActorCount(), 1);
    Physics::Actor* pActor = m_pBody->GetPhysicActor(0);
    EXPECT_EQ(m_pBody->GetPhysicActor(1), nullptr);
    EXPECT_EQ(pActor->GetUserActor(), m_pActor);
    EXPECT_TRUE(IsNear(pActor->GetGlobalPosition(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(IsSameRotation(pActor->GetGlobalOrientation(), m_pActor->GetWorldQuaternion()));

    Run(120);
    EXPECT_NEAR(m_pActor->GetWorldPos().z, 0.5f, 0.05f);
    EXPECT_TRUE(IsNear(m_pActor->GetWorldPos(), pActor->GetGlobalPosition()));
    EXPECT_TRUE(IsNear(m_pActor->GetNode()->GetWorldMatrix().GetTranslation(), pActor->GetGlobalPosition()));

    m_pActor->Stop();
    EXPECT_EQ(m_pBody->GetPhysicActorCount(), 0);
    EXPECT_EQ(m_oManager.GetActorCount(), 1u);
}

TEST_F(RigidBodyTest, GroupMaterialAndGravityReachItsBodyNowAndLater)
{
    const Physics::PhysicalMaterial oMaterial("$TRUCK");
    m_pBody->SetMaterial(&oMaterial);
    m_pBody->SetCollisionGroup(2);
    m_pBody->SetDisableGravity(true);
    m_pActor->Start();
    Physics::Actor* pActor = m_pBody->GetPhysicActor(0);
    EXPECT_EQ(pActor->GetCollisionGroup(), 2);
    EXPECT_EQ(pActor->GetMaterial(), &oMaterial);
    EXPECT_EQ(m_pBody->GetMaterial(), &oMaterial);
    Run(30);
    EXPECT_TRUE(IsNear(pActor->GetGlobalPosition(), {1.0f, 2.0f, 3.0f}));

    m_pBody->SetCollisionGroup(9);
    m_pBody->SetDisableGravity(false);
    EXPECT_EQ(pActor->GetCollisionGroup(), 9);
    EXPECT_FALSE(pActor->IsGravityDisabled());
    m_pBody->SetCollisionGroup(40);
    EXPECT_EQ(m_pBody->GetCollisionGroup(), 9);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
}

TEST(RigidBodyWithoutWorldTest, HasNoPhysicActorWithoutARunningWorld)
{
    GameServices::Actor oActor("Crate", 1, nullptr);
    GameServices::RigidBody oBody(oActor);
    oBody.m_vShapes.push_back(Physics::ShapeDesc());
    oBody.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
    EXPECT_EQ(oBody.Start(QelGameContext::GetInstance()), 0);
    EXPECT_EQ(oBody.GetPhysicActorCount(), 0);
}
