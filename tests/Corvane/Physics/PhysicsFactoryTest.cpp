/*
 * Creates actors from descriptions in a small world and checks how they fall, roll a ray off,
 * bounce, push and disappear, and which descriptions are refused. Helpers build single shapes,
 * sound or deliberately broken; a test puts them into an ActorDesc, hands it to PhysicsFactory and
 * steps the fixture's world. The factory works on the running PhysicsManager, so the fixture
 * creates one first, and the last test shows what happens without it. Refusals are read from a
 * null result together with the data check reports.
 */
#include "Corvane/Physics/PhysicsFactory.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/LinkedPhysicNode.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/HeightFieldDesc.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Physics/TriangleMeshDesc.h"

#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Corvane;
using Corvane::Math::Test::IsNear;

namespace
{

// The type is left alone because a new ShapeDesc is already a box. A size of 0 on one side is
// passed on as it is, which the refusal test uses.
Physics::ShapeDesc Box(const Math::Vector3& vSize)
{
    Physics::ShapeDesc oShape;
    oShape.m_vDimensions = vSize;
    return oShape;
}

// A 1 m cube with that body at that place.
Physics::ActorDesc CubeDesc(const Physics::BodyDesc& oBody, const Math::Vector3& vPosition)
{
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Box({1.0f, 1.0f, 1.0f}));
    // Only the address is stored, so the caller's body has to outlive the description; don't pass
    // a temporary if the result is kept.
    oDesc.m_pBody = &oBody;
    oDesc.m_oGlobalPose.SetTranslation(vPosition);
    return oDesc;
}

Physics::ShapeDesc Sphere(float fRadius)
{
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_SPHERE;
    oShape.m_fRadius = fRadius;
    return oShape;
}

// Normal and distance stay at their defaults. The resting heights in the tests count on that being
// a surface at z = 0 that faces up.
Physics::ShapeDesc GroundPlane()
{
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
    return oShape;
}

// One triangle, or none with bBroken (a vertex index past the end).
Physics::ShapeDesc Triangle(bool bBroken = false)
{
    auto pMesh = std::make_shared<Physics::TriangleMeshDesc>();
    pMesh->m_vVertices = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Nine floats make three vertices, so 2 is the last valid index and 3 is the first one past
    // the end.
    pMesh->m_vIndices = {0, 1, bBroken ? 3 : 2};
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH;
    oShape.m_pTriangleMesh = pMesh;
    return oShape;
}

// The type says mesh but m_pTriangleMesh stays empty, for the refusal test.
Physics::ShapeDesc NoMesh()
{
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH;
    return oShape;
}

Physics::ShapeDesc HeightField(int iColumns)
{
    auto pField = std::make_shared<Physics::HeightFieldDesc>();
    pField->m_iColumns = iColumns;
    pField->m_iRows = 2;
    // The number of heights always fits columns times rows, so HeightField(1) with its two heights
    // can be refused only for its single column. The max keeps a negative count from turning into
    // a huge size.
    pField->m_vHeights.assign(static_cast<std::size_t>(std::max(iColumns, 0) * 2), 0.0f);
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_HEIGHT_FIELD;
    oShape.m_pHeightField = pField;
    return oShape;
}

class PhysicsFactoryTest : public testing::Test
{
protected:
    // An ASSERT here ends the test before its body runs, so no test goes on without a world.
    void SetUp() override { ASSERT_EQ(m_oManager.Create(Physics::PhysicsManagerDesc()), 0); }

    Physics::Actor* MakeGround()
    {
        Physics::ActorDesc oDesc;
        oDesc.m_vShapes.push_back(GroundPlane());
        return Physics::PhysicsFactory::CreateActor(oDesc);
    }

    void Run(int iSteps)
    {
        for (int i = 0; i < iSteps; ++i)
        {
            m_oManager.Step(m_oManager.GetFixedStep());
        }
    }

    Physics::PhysicsManager m_oManager;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(PhysicsFactoryTest, DynamicBoxFallsOntoTheGroundAndCarriesItsUserActor)
{
    MakeGround();
    GameServices::Actor oCrate("Crate", 1, nullptr);
    const Physics::BodyDesc oBody{50.0f};
    Physics::ActorDesc oDesc = CubeDesc(oBody, {2.0f, 3.0f, 5.0f});
    oDesc.m_pUserActor = &oCrate;
    Physics::Actor* pActor = Physics::PhysicsFactory::CreateActor(oDesc);
    ASSERT_NE(pActor, nullptr);
    EXPECT_TRUE(pActor->IsDynamic());
    EXPECT_FALSE(pActor->IsKinematic());
    EXPECT_FLOAT_EQ(pActor->GetMass(), 50.0f);

    // The crate's centre starts at 5 m and rests at half its height, 0.5 m. The steps have to
    // cover both the fall and the settling, since the speed is checked too.
    Run(240);
    EXPECT_NEAR(pActor->GetGlobalPosition().z, 0.5f, 0.05f);
    EXPECT_LT(pActor->GetLinearVelocity().Length(), 0.05f);
    // Nothing in the test moves oCrate; its position comes from the physics actor it was attached
    // to through m_pUserActor.
    EXPECT_TRUE(IsNear(oCrate.GetWorldPos(), pActor->GetGlobalPosition()));
    EXPECT_EQ(m_oManager.GetActorCount(), 2u);
}

// A ball rests with its centre one radius above the ground, and a ray aimed at its centre along a diagonal
// meets it one radius short of the centre (a box of the same size would be met farther out, at a corner).
TEST_F(PhysicsFactoryTest, ASphereRestsOnItsRadiusAndIsRoundToARay)
{
    MakeGround();
    const float fRadius = 0.05f;
    const Physics::BodyDesc oBody{1.0f};
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Sphere(fRadius));
    oDesc.m_pBody = &oBody;
    oDesc.m_oGlobalPose.SetTranslation({0.0f, 0.0f, 1.0f});
    Physics::Actor* pBall = Physics::PhysicsFactory::CreateActor(oDesc);
    ASSERT_NE(pBall, nullptr);

    Run(240);
    const Math::Vector3 vCentre = pBall->GetGlobalPosition();
    EXPECT_NEAR(vCentre.z, fRadius, 0.005f);
    // The ray starts sqrt(2) = 1.414 m from the centre and should meet the ball at 1.364 m. A box
    // of the same half size would be met at its corner, 0.071 m from the centre, so at about 1.344
    // m, ten times the tolerance away.
    const Math::Vector3 vFrom = vCentre + Math::Vector3(1.0f, 1.0f, 0.0f);
    Physics::RaycastHit oHit;
    ASSERT_TRUE(m_oManager.RaycastClosest(Physics::Ray::BuildFromSegment(vFrom, vCentre), ~0u, oHit));
    EXPECT_EQ(oHit.m_pActor, pBall);
    EXPECT_NEAR(oHit.m_fDistance, std::sqrt(2.0f) - fRadius, 0.002f);
}

// A ball dropped 1 m on the ground bounces back up about as high when both surfaces keep the whole speed,
// and stays down on the physics' own surfaces.
TEST_F(PhysicsFactoryTest, AMaterialsRestitutionMakesABallBounce)
{
    // This material belongs to the shared manager and outlives the test, hence a name no other
    // test here uses; oPlain is a local that the manager does not know.
    Physics::PhysicalMaterial* pBouncy =
        Physics::PhysicalMaterialManager::GetInstance().GetMaterial("$TEST_BOUNCY");
    pBouncy->SetContact(0.5f, 1.0f);
    const Physics::PhysicalMaterial oPlain("$TEST_PLAIN");
    // The two pointers differ in constness, and a braced list in a range-for needs one type, hence
    // the cast.
    for (const Physics::PhysicalMaterial* pMaterial :
         {static_cast<const Physics::PhysicalMaterial*>(pBouncy), &oPlain})
    {
        SCOPED_TRACE(pMaterial->GetName().c_str());
        Physics::ActorDesc oGround;
        oGround.m_vShapes.push_back(GroundPlane());
        oGround.m_pMaterial = pMaterial;
        Physics::Actor* pGround = Physics::PhysicsFactory::CreateActor(oGround);
        const Physics::BodyDesc oBody{1.0f};
        Physics::ActorDesc oDesc;
        oDesc.m_vShapes.push_back(Sphere(0.1f));
        oDesc.m_pBody = &oBody;
        oDesc.m_pMaterial = pMaterial;
        // A centre at 1.1 m with a radius of 0.1 m leaves a drop of exactly 1 m.
        oDesc.m_oGlobalPose.SetTranslation({0.0f, 0.0f, 1.1f});
        Physics::Actor* pBall = Physics::PhysicsFactory::CreateActor(oDesc);
        ASSERT_NE(pBall, nullptr);
        float fHighestAfterBounce = 0.0f;
        bool bFalling = true;
        for (int i = 0; i < 120; ++i)
        {
            Run(1);
            // Turns false at the first upward speed and stays so. Heights count only from then on,
            // as the starting height of 1.1 m would otherwise pass for a bounce.
            bFalling = bFalling && pBall->GetLinearVelocity().z <= 0.0f;
            if (!bFalling)
            {
                fHighestAfterBounce = std::max(fHighestAfterBounce, pBall->GetGlobalPosition().z);
            }
        }
        if (pMaterial == pBouncy)
        {
            EXPECT_GT(fHighestAfterBounce, 0.9f);
        }
        else
        {
            // A ball that never moves upward leaves the height at 0, and one that lies on the
            // ground has its centre at 0.1 m; both pass.
            EXPECT_LT(fHighestAfterBounce, 0.2f);
        }
        // Ball and ground go before the next round, or the second ball would land on the first
        // round's bouncy ground as well.
        Physics::PhysicsFactory::DestroyActor(pBall);
        Physics::PhysicsFactory::DestroyActor(pGround);
    }
}

TEST_F(PhysicsFactoryTest, KinematicBoxTakesItsNodeAlongAndPushesWhatIsInItsWay)
{
    MakeGround();
    Core::StrongPtr<Graphics::LinkedPhysicNode> pNode(new Graphics::LinkedPhysicNode());
    Physics::BodyDesc oKinematic;
    oKinematic.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_KINEMATIC;
    Physics::ActorDesc oDesc = CubeDesc(oKinematic, {-2.0f, 0.0f, 0.5f});
    oDesc.m_pOwnerNode = pNode.Get();
    Physics::Actor* pPusher = Physics::PhysicsFactory::CreateActor(oDesc);
    ASSERT_NE(pPusher, nullptr);
    // Creating the actor links it to its node at once, before any step.
    EXPECT_EQ(pNode->GetPhysicActor(), pPusher);
    EXPECT_TRUE(pPusher->IsKinematic());
    EXPECT_FLOAT_EQ(pPusher->GetMass(), 0.0f);

    const Physics::BodyDesc oBody{1.0f};
    Physics::Actor* pCrate = Physics::PhysicsFactory::CreateActor(CubeDesc(oBody, {0.0f, 0.0f, 0.5f}));

    for (int i = 1; i <= 60; ++i)
    {
        Math::Matrix34 oPose;
        // 60 moves of 0.05 m take the pusher from x = -2 to x = 1. Both cubes are 1 m wide, so
        // they touch when the pusher reaches -1, at i = 20, and the crate is pushed from there.
        oPose.SetTranslation({-2.0f + 0.05f * static_cast<float>(i), 0.0f, 0.5f});
        pPusher->MoveGlobalPose(oPose);
        Run(1);
    }
    EXPECT_TRUE(IsNear(pNode->GetWorldMatrix().GetTranslation(), {1.0f, 0.0f, 0.5f}));
    // The pusher's front face ends at x = 1.5, so the crate's centre has to be beyond it.
    EXPECT_GT(pCrate->GetGlobalPosition().x, 1.5f);

    Physics::PhysicsFactory::DestroyActor(pPusher);
    // The node outlives its actor, so destroying the actor has to clear the node's pointer, or it
    // would dangle.
    EXPECT_EQ(pNode->GetPhysicActor(), nullptr);
    EXPECT_EQ(m_oManager.GetActorCount(), 2u);
}

TEST_F(PhysicsFactoryTest, RefusesDescriptionsThePhysicsCannotBuild)
{
    Physics::BodyDesc oBody;
    oBody.m_fMass = 1.0f;
    struct Case
    {
        const char* szTitle;
        std::vector<Physics::ShapeDesc> vShapes;
        const Physics::BodyDesc* pBody;
        int iGroup;
    };
    // Planes, meshes and height fields are refused with a body, as they can only stand still. The
    // broken shapes have no body, except the sphere, so their own data is the reason. Groups 32
    // and -1 lie just outside the two ends of the range.
    const Case aCases[] = {
        {"no shape", {}, nullptr, 0},
        {"a plane that moves", {GroundPlane()}, &oBody, 0},
        {"a mesh that moves", {Triangle()}, &oBody, 0},
        {"a height field that moves", {HeightField(2)}, &oBody, 0},
        {"a mesh naming a vertex it does not have", {Triangle(true)}, nullptr, 0},
        {"a height field of one column", {HeightField(1)}, nullptr, 0},
        {"a mesh without its data", {NoMesh()}, nullptr, 0},
        {"a flat box", {Box({1.0f, 1.0f, 0.0f})}, nullptr, 0},
        {"a sphere without a radius", {Sphere(0.0f)}, &oBody, 0},
        {"group 32", {Box({1.0f, 1.0f, 1.0f})}, nullptr, 32},
        {"group -1", {Box({1.0f, 1.0f, 1.0f})}, nullptr, -1},
    };
    for (const Case& oCase : aCases)
    {
        // Cleared for each case, so that the single report expected below belongs to this
        // description alone.
        Core::DataCheck::ClearReports();
        Physics::ActorDesc oDesc;
        oDesc.m_vShapes = oCase.vShapes;
        oDesc.m_pBody = oCase.pBody;
        oDesc.m_iCollisionGroup = oCase.iGroup;
        EXPECT_EQ(Physics::PhysicsFactory::CreateActor(oDesc), nullptr) << oCase.szTitle;
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u) << oCase.szTitle;
    }
    // A refused description must not leave a half-made actor in the world.
    EXPECT_EQ(m_oManager.GetActorCount(), 0u);
    // Destroying null has to be harmless; the test passes if this call simply returns.
    Physics::PhysicsFactory::DestroyActor(nullptr);
}

TEST(PhysicsFactoryWithoutWorldTest, MakesNothingWithoutARunningWorld)
{
    // Only meaningful while no manager is running, so one left over by another test stops this one
    // here.
    ASSERT_EQ(Physics::PhysicsManager::GetInstance(), nullptr);
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Box({1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Physics::PhysicsFactory::CreateActor(oDesc), nullptr);
}
