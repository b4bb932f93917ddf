/*
 * Checks how a rigid body component turns its shapes into physics actors when its owner starts,
 * moves that owner while the world steps, and gives the actors up again on stop. The fixture makes
 * the world first, then a ground plane, then a crate with one unit box that a test may still
 * change before it calls Start. Values set before Start are held by the component and applied when
 * the physics actor is made; values set afterwards have to reach the existing one at once. A
 * moving body gets one physics actor, static level geometry one for each shape.
 */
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
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/ComponentProbe.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <string>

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
        // The world has to run before bodies are made: the factory call below is handed no
        // manager, and a body started without a world ends up with no physics actor, as
        // RigidBodyWithoutWorldTest shows.
        ASSERT_EQ(m_oManager.Create(Physics::PhysicsManagerDesc()), 0);
        Physics::ActorDesc oGround;
        oGround.m_vShapes.push_back(Physics::ShapeDesc());
        oGround.m_vShapes.back().m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
        Physics::PhysicsFactory::CreateActor(oGround);
        m_pActor = m_oLevel.CreateActor("Crate", nullptr);
        m_pActor->SetPos({1.0f, 2.0f, 3.0f});
        m_pActor->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, 0.3f));
        // The actor takes the component over through the unique_ptr, so m_pBody is a plain pointer
        // into the actor and must not be deleted. Start is left to each test, which lets it set
        // material, group or damping first.
        m_pBody = static_cast<GameServices::RigidBody*>(
            m_pActor->AddComponent(std::make_unique<GameServices::RigidBody>(*m_pActor)));
        m_pBody->m_vShapes.push_back(Physics::ShapeDesc());
        m_pBody->m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
        m_pBody->m_oBody.m_fMass = 20.0f;
    }

    void Run(int iSteps)
    {
        for (int i = 0; i < iSteps; ++i)
        {
            m_oManager.Step(m_oManager.GetFixedStep());
        }
    }

    // Declared before the level, so it is destroyed after it: members go in reverse order, and the
    // bodies of the level's actors need a world to be removed from.
    Physics::PhysicsManager m_oManager;
    GameServices::Level m_oLevel{"DATA:/LEVELS/TEST.CLM"};
    GameServices::Actor* m_pActor = nullptr;
    GameServices::RigidBody* m_pBody = nullptr;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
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
    // The crate falls from z = 3 to the plane at z = 0. Dimensions are full edge lengths, so a box
    // of edge 1 rests with its centre at 0.5; the turn of 0.3 about Z keeps its underside level.
    EXPECT_NEAR(m_pActor->GetWorldPos().z, 0.5f, 0.05f);
    EXPECT_TRUE(IsNear(m_pActor->GetWorldPos(), pActor->GetGlobalPosition()));
    EXPECT_TRUE(IsNear(m_pActor->GetNode()->GetWorldMatrix().GetTranslation(), pActor->GetGlobalPosition()));

    m_pActor->Stop();
    EXPECT_EQ(m_pBody->GetPhysicActorCount(), 0);
    // The one actor left is the ground plane from SetUp, so Stop removed the crate's from the
    // world and did not merely forget it.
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
    // With gravity the crate would have dropped within these steps, so an unchanged position
    // proves that the flag set before Start was applied to the new body.
    Run(30);
    EXPECT_TRUE(IsNear(pActor->GetGlobalPosition(), {1.0f, 2.0f, 3.0f}));

    m_pBody->SetCollisionGroup(9);
    m_pBody->SetDisableGravity(false);
    EXPECT_EQ(pActor->GetCollisionGroup(), 9);
    EXPECT_FALSE(pActor->IsGravityDisabled());
    // Group 40 is refused: the group stays 9 and one report is made. That the total is one also
    // shows that groups 2 and 9 were accepted without a report.
    m_pBody->SetCollisionGroup(40);
    EXPECT_EQ(m_pBody->GetCollisionGroup(), 9);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
}

// A plain TEST, because the fixture would create a world. Start still returns 0 here: having no
// world is no failure, there is just nothing to make.
TEST(RigidBodyWithoutWorldTest, HasNoPhysicActorWithoutARunningWorld)
{
    GameServices::Actor oActor("Crate", 1, nullptr);
    GameServices::RigidBody oBody(oActor);
    oBody.m_vShapes.push_back(Physics::ShapeDesc());
    oBody.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
    EXPECT_EQ(oBody.Start(QelGameContext::GetInstance()), 0);
    EXPECT_EQ(oBody.GetPhysicActorCount(), 0);
}

// A negative mass, or one that is no number, would leave a truck a static body that never moves: it is
// refused, reported, and the mass read before kept; 0 (level geometry) is a mass.
TEST_F(RigidBodyTest, AMassBelowZeroOrNotFiniteIsRefusedAndTheMassKept)
{
    for (const char* szMass : {"-7", "0/0", "1/0", "-1/0"})
    {
        SCOPED_TRACE(szMass);
        Core::DataCheck::ClearReports();
        // The value is evaluated as an expression, so 0/0 gives not-a-number and 1/0 and -1/0 the
        // two infinities. The 20 expected below is the mass from SetUp, which has to survive all
        // four rounds.
        Core::Testing::ReadProperties(*m_pBody, std::string("{[\"Mass\"] = ") + szMass + "}");
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
        EXPECT_EQ(m_pBody->GetMass(), 20.0f);
    }
    Core::DataCheck::ClearReports();
    EXPECT_TRUE(Core::Testing::ReadProperties(*m_pBody, "{[\"Mass\"] = 0}"));
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    EXPECT_TRUE(m_pBody->IsStatic());
}

// Level geometry: each shape its own static actor at its place, of its own material or the body's.
TEST_F(RigidBodyTest, AStaticBodyMakesOneActorPerShapeEachOfItsMaterial)
{
    Physics::PhysicalMaterial oRoad("$GROUND", 0x20u);
    Physics::PhysicalMaterial oWall("$WALL", 0x80u);
    GameServices::Actor* pTrack = m_oLevel.CreateActor("Track", nullptr);
    pTrack->SetPos({0.0f, 0.0f, 10.0f});
    auto* pGeometry = static_cast<GameServices::RigidBody*>(
        pTrack->AddComponent(std::make_unique<GameServices::RigidBody>(*pTrack)));
    // Used for shapes that name no material: shape 0 falls back to it, while shape 1 has its own
    // m_pMaterial, which wins.
    pGeometry->SetMaterial(&oRoad);
    pGeometry->m_vShapes.resize(2);
    pGeometry->m_vShapes[0].m_vDimensions = {20.0f, 20.0f, 1.0f};
    pGeometry->m_vShapes[1].m_vDimensions = {1.0f, 20.0f, 2.0f};
    pGeometry->m_vShapes[1].m_oLocalPose.SetTranslation({9.5f, 0.0f, 1.5f});
    pGeometry->m_vShapes[1].m_pMaterial = &oWall;
    // No mass was given to this component, so a body is static unless it is told otherwise.
    ASSERT_TRUE(pGeometry->IsStatic());
    ASSERT_EQ(pTrack->Start(), 0);
    ASSERT_EQ(pGeometry->GetPhysicActorCount(), 2);
    EXPECT_EQ(pGeometry->GetPhysicActor(0)->GetMaterial(), &oRoad);
    EXPECT_EQ(pGeometry->GetPhysicActor(1)->GetMaterial(), &oWall);
    EXPECT_FALSE(pGeometry->GetPhysicActor(1)->IsDynamic());
    EXPECT_EQ(pGeometry->GetPhysicActor(1)->GetUserActor(), pTrack);

    Physics::Ray oRay;
    oRay.m_vOrigin = {9.5f, 0.0f, 20.0f};
    oRay.m_fLength = 20.0f;
    Physics::RaycastHit oHit;
    ASSERT_TRUE(m_oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit));
    EXPECT_EQ(oHit.m_pActor, pGeometry->GetPhysicActor(1));
    // The wall's centre is at 10 + 1.5 = 11.5 and its height is 2, so its top is at 12.5. The
    // floor under it only reaches 10.5, so the closest hit from z = 20 must be the wall, with the
    // wall material's flags.
    EXPECT_NEAR(oHit.m_vPoint.z, 12.5f, 1e-4f);
    EXPECT_EQ(oHit.m_uSurfaceFlags, 0x80u);
    pTrack->Stop();
    EXPECT_EQ(pGeometry->GetPhysicActorCount(), 0);
}

TEST_F(RigidBodyTest, CentreOfMassAndDampingReachItsBodyNowAndLater)
{
    m_pBody->SetCenterOfMassOffset({0.0f, 0.0f, -0.25f});
    m_pBody->SetLinearDamping(0.5f);
    m_pActor->Start();
    Physics::Actor* pActor = m_pBody->GetPhysicActor(0);
    EXPECT_TRUE(IsNear(pActor->GetCenterOfMassLocalPosition(), {0.0f, 0.0f, -0.25f}));
    // The global position is that of the body's origin, not of its centre of mass, so the offset
    // must not shift where the body is made.
    EXPECT_TRUE(IsNear(pActor->GetGlobalPosition(), {1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(pActor->GetLinearDamping(), 0.5f);

    m_pBody->SetCenterOfMassOffset({0.5f, 0.0f, 0.0f});
    m_pBody->SetAngularDamping(0.0f);
    m_pBody->SetLinearDamping(0.0f);
    EXPECT_TRUE(IsNear(pActor->GetCenterOfMassLocalPosition(), {0.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(IsNear(m_pBody->GetCenterOfMassOffset(), {0.5f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(pActor->GetLinearDamping(), 0.0f);
    EXPECT_FLOAT_EQ(m_pBody->GetLinearDamping(), 0.0f);
}
