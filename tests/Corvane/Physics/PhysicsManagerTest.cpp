/*
 * Checks a physics manager from the outside: small worlds are built, stepped or probed with rays,
 * and the results compared with values worked out by hand or with Bullet's own ray test. The usual
 * order is to construct a manager, call Create, and then make actors through PhysicsFactory, which
 * is handed no manager and so depends on the running one. Stepping tests then read positions back
 * from the actors, while ray tests read the RaycastHit. The falling-sphere tests go through
 * DropScene instead, which puts raw Bullet bodies straight into the world. Refused input is judged
 * by the return code and by the number of DataCheck reports, which are reached through static
 * calls and add up until cleared.
 */
#include "Corvane/Physics/PhysicsManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/HeightFieldDesc.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Physics/TriangleMeshDesc.h"
#include "tests/Support/QuietDataChecks.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using Corvane::Core::DataCheck;
using Corvane::Math::Vector3;
using Corvane::Physics::PhysicsManager;
using Corvane::Physics::PhysicsManagerDesc;
namespace Physics = Corvane::Physics;

namespace
{

constexpr float SPHERE_RADIUS = 0.5f;
// High enough for the one-second falls to stay clear of the plane: at 9.81 the sphere drops about
// 5 m, so its centre ends near 5 m and never reaches contact height at 0.5 m.
constexpr float DROP_HEIGHT = 10.0f;

// A ground plane at z = 0 and a 1 kg sphere above it, removed from the world before the world goes.
class DropScene
{
public:
    // The initialisers follow the order in which the members are declared: the shapes must exist
    // before the bodies, since m_oGround takes the address of m_oPlane and BallInfo calls a method
    // on m_oSphere.
    explicit DropScene(const PhysicsManagerDesc& oDesc)
        : m_oPlane(btVector3(0.0f, 0.0f, 1.0f), 0.0f), m_oSphere(SPHERE_RADIUS),
          m_oGround(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &m_oPlane)),
          m_oBall(BallInfo(m_oSphere))
    {
        m_iCreateResult = m_oManager.Create(oDesc);
        // A refused Create leaves GetWorld() null, so the bodies are added only on success. The
        // destructor tests the same result, which keeps adding and removing paired.
        if (m_iCreateResult == 0)
        {
            m_oManager.GetWorld()->addRigidBody(&m_oGround);
            m_oManager.GetWorld()->addRigidBody(&m_oBall);
        }
    }
    // Members are destroyed in reverse order of declaration, so the bodies go before m_oManager.
    // Without the removal here the world would still hold pointers to destroyed bodies when its
    // turn came.
    ~DropScene()
    {
        if (m_iCreateResult == 0)
        {
            m_oManager.GetWorld()->removeRigidBody(&m_oBall);
            m_oManager.GetWorld()->removeRigidBody(&m_oGround);
        }
    }

    // The sphere's height after each step.
    std::vector<float> Run(int iSteps)
    {
        std::vector<float> vHeights;
        for (int i = 0; i < iSteps; ++i)
        {
            // Passing exactly the fixed step makes one call advance the world by one step, so the
            // vector has one height per simulated step and GetStepCount matches iSteps.
            m_oManager.Step(m_oManager.GetFixedStep());
            vHeights.push_back(m_oBall.getWorldTransform().getOrigin().z());
        }
        return vHeights;
    }

    // Declared first so that it is built before the shapes and bodies and destroyed after them.
    // Moving it below them would reverse that.
    PhysicsManager m_oManager;
    int m_iCreateResult = 0;
    btStaticPlaneShape m_oPlane;
    btSphereShape m_oSphere;
    btRigidBody m_oGround;
    btRigidBody m_oBall;

private:
    static btRigidBody::btRigidBodyConstructionInfo BallInfo(btSphereShape& oSphere)
    {
        btVector3 oInertia;
        // Bullet does not work out inertia from the mass by itself. For this solid sphere it is
        // 0.4 * 1 kg * 0.5 * 0.5 = 0.1 about each axis; left at zero, the sphere could not be
        // turned by contacts.
        oSphere.calculateLocalInertia(1.0f, oInertia);
        btRigidBody::btRigidBodyConstructionInfo oInfo(1.0f, nullptr, &oSphere, oInertia);
        // With a null motion state, Bullet takes the starting pose from m_startWorldTransform, so
        // the drop height has to be set here, before the body is constructed.
        oInfo.m_startWorldTransform.setOrigin(btVector3(0.0f, 0.0f, DROP_HEIGHT));
        return oInfo;
    }
};

// Makes a box centred on vPosition with full edge lengths vSize. A null pBody makes it static;
// otherwise it is dynamic with that body's description. A manager must already be running, because
// the factory looks for it rather than being given one.
Physics::Actor* MakeBox(const Vector3& vPosition, const Vector3& vSize, const Physics::BodyDesc* pBody,
                        int iGroup, const Physics::PhysicalMaterial* pMaterial = nullptr)
{
    Physics::ActorDesc oDesc;
    // The shape type is left at its default, which is the box, so the dimensions are enough to
    // describe it.
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = vSize;
    oDesc.m_pBody = pBody;
    oDesc.m_oGlobalPose.SetTranslation(vPosition);
    oDesc.m_iCollisionGroup = iGroup;
    oDesc.m_pMaterial = pMaterial;
    return Physics::PhysicsFactory::CreateActor(oDesc);
}

// Ten crates dropped in a row onto a static slab, stepped for two seconds: their heights after each step.
std::vector<float> DropCrates()
{
    // A manager local to the function gives each call a new world, which is what lets two calls be
    // compared.
    PhysicsManager oManager;
    oManager.Create(PhysicsManagerDesc());
    const Physics::BodyDesc oBody{5.0f};
    MakeBox({0.0f, 0.0f, -0.5f}, {100.0f, 100.0f, 1.0f}, nullptr, 0);
    std::vector<Physics::Actor*> vCrates;
    for (int i = 0; i < 10; ++i)
    {
        const float fI = static_cast<float>(i);
        // Crate i starts with its centre at height 1 + i, so neighbours start face to face: crate
        // 0 spans 0.5 to 1.5 and crate 1 spans 1.5 to 2.5. The 0.7 m shift along x is less than
        // their 1 m width, so they overlap sideways and land on each other, bringing many contacts
        // into the result.
        vCrates.push_back(MakeBox({fI * 0.7f, 0.1f * fI, 1.0f + fI}, {1.0f, 1.0f, 1.0f}, &oBody, 2));
    }
    std::vector<float> vHeights;
    for (int iStep = 0; iStep < 120; ++iStep)
    {
        oManager.Step(oManager.GetFixedStep());
        for (const Physics::Actor* pCrate : vCrates)
        {
            // Heights are stored step by step, ten per step, which gives 1200 values. The last one
            // is the final height of the crate that started highest.
            vHeights.push_back(pCrate->GetGlobalPosition().z);
        }
    }
    return vHeights;
}

// Static level geometry: one shape at that pose, of that material.
Physics::Actor* MakeGeometry(const Physics::ShapeDesc& oShape, const Vector3& vPosition,
                             const Physics::PhysicalMaterial* pMaterial = nullptr)
{
    // No body description is set, and that is what makes the actor static: the dynamic-shapes
    // filter passes it by.
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(oShape);
    oDesc.m_oGlobalPose.SetTranslation(vPosition);
    oDesc.m_pMaterial = pMaterial;
    return Physics::PhysicsFactory::CreateActor(oDesc);
}

// A 10 m square from the origin of its frame, of two triangles: the first sand, the second road.
std::shared_ptr<Physics::TriangleMeshDesc> MakeSandAndRoadSquare(const Physics::PhysicalMaterial& oRoad,
                                                                 const Physics::PhysicalMaterial& oSand)
{
    auto pMesh = std::make_shared<Physics::TriangleMeshDesc>();
    // The corners are numbered (0, 0), (10, 0), (0, 10), (10, 10). The shared edge runs from
    // corner 1 to corner 2, so triangle 0 covers the points with x + y below 10 and triangle 1
    // those above it.
    pMesh->m_vVertices = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0};
    pMesh->m_vIndices = {0, 1, 2, 2, 1, 3};
    // The mesh keeps pointers to the caller's materials, so those must outlive its use in queries.
    pMesh->m_vMaterials = {&oRoad, &oSand};
    // These are indices into m_vMaterials, one per triangle: triangle 0 takes entry 1, the sand,
    // and triangle 1 takes entry 0, the road. Because the two orders differ, using the triangle
    // number itself as the material index would give the wrong flags.
    pMesh->m_vTriangleMaterials = {1, 0};
    return pMesh;
}

// The hit of a ray straight down onto (x, y) from 10 m up.
Physics::RaycastHit CastDown(const PhysicsManager& oManager, float fX, float fY)
{
    // The direction keeps its default, which points straight down, so the ray runs from z = 10 to
    // z = -10.
    Physics::Ray oRay;
    oRay.m_vOrigin = {fX, fY, 10.0f};
    oRay.m_fLength = 20.0f;
    Physics::RaycastHit oHit;
    // The returned flag is dropped here; a caller recognises a miss by a null m_pActor.
    oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit);
    return oHit;
}

// gtest builds a new fixture for each test, so m_oQuietChecks is in place before the test body
// starts and lasts until after it ends.
class PhysicsManagerTest : public testing::Test
{
protected:
    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

// Sixty steps of 1/60 s make one second, so the expected fall is simply half the gravity and the
// final speed is the gravity itself.
TEST_F(PhysicsManagerTest, FallsByHalfGTimesTSquaredUnderTheDescribedGravity)
{
    struct Case
    {
        float fGravity;
        float fTolerance; // the integrator runs slightly ahead of the exact curve
    };
    // Bullet updates velocity before position, so after n steps the fall is g * dt * dt * n * (n +
    // 1) / 2. For n = 60 that is 0.5083 g instead of 0.5 g: about 0.082 m too far at 9.81 and
    // 0.025 m at 3, both within their tolerances. Zero gravity must leave the sphere where it is.
    const Case aCases[] = {{9.81f, 0.1f}, {0.0f, 1e-6f}, {3.0f, 0.04f}};
    for (const Case& oCase : aCases)
    {
        PhysicsManagerDesc oDesc;
        oDesc.m_oParameters[PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY] = oCase.fGravity;
        DropScene oScene(oDesc);
        ASSERT_EQ(oScene.m_iCreateResult, 0);
        const std::vector<float> vHeights = oScene.Run(60);
        EXPECT_NEAR(DROP_HEIGHT - vHeights.back(), 0.5f * oCase.fGravity, oCase.fTolerance) << oCase.fGravity;
        EXPECT_EQ(oScene.m_oManager.GetStepCount(), 60);
        EXPECT_NEAR(oScene.m_oBall.getLinearVelocity().z(), -oCase.fGravity, 1e-3f);
    }
}

// The centre has 9.5 m to fall before contact, which takes about 1.4 s. The 300 steps last 5 s,
// leaving over three seconds to settle with the centre one radius above the plane.
TEST_F(PhysicsManagerTest, DroppedSphereComesToRestOnThePlane)
{
    DropScene oScene{PhysicsManagerDesc()};
    const std::vector<float> vHeights = oScene.Run(300);
    EXPECT_NEAR(vHeights.back(), SPHERE_RADIUS, 0.05f);
    EXPECT_LT(oScene.m_oBall.getLinearVelocity().length(), 0.05f);
}

TEST_F(PhysicsManagerTest, SameDescriptionGivesTheSameTrajectory)
{
    DropScene oFirst{PhysicsManagerDesc()};
    DropScene oSecond{PhysicsManagerDesc()};
    // Comparing the vectors with EXPECT_EQ demands identical floats, not close ones. Both scenes
    // are alive while each runs, so one world disturbing the other could show up here too.
    EXPECT_EQ(oFirst.Run(300), oSecond.Run(300));
}

TEST_F(PhysicsManagerTest, RefusesAnUnusableDescriptionAndStaysEmpty)
{
    struct Case
    {
        const char* szTitle;
        float fFixedStep;
        bool bEraseGravity;
        float fGravity;
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    // Each row spoils one value and keeps the other valid, so a refusal can be traced to that
    // value. Zero gravity is not listed because it is allowed, unlike a missing gravity entry.
    const Case aCases[] = {
        {"zero step", 0.0f, false, 9.81f},
        {"negative step", -1.0f / 60.0f, false, 9.81f},
        {"step not a number", fNaN, false, 9.81f},
        {"no gravity", 1.0f / 60.0f, true, 9.81f},
        {"infinite gravity", 1.0f / 60.0f, false, std::numeric_limits<float>::infinity()},
    };
    for (const Case& oCase : aCases)
    {
        // Reports add up across the loop, so without this the check for exactly one report would
        // fail from the second case on.
        DataCheck::ClearReports();
        PhysicsManagerDesc oDesc;
        oDesc.m_fFixedStep = oCase.fFixedStep;
        oDesc.m_oParameters[PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY] = oCase.fGravity;
        if (oCase.bEraseGravity)
        {
            // The assignment above has already created the entry, so it must be erased to make the
            // parameter absent rather than zero.
            oDesc.m_oParameters.erase(PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY);
        }
        PhysicsManager oManager;
        EXPECT_EQ(oManager.Create(oDesc), CV_E_FAILED) << oCase.szTitle;
        EXPECT_EQ(oManager.GetWorld(), nullptr) << oCase.szTitle;
        EXPECT_EQ(DataCheck::GetReports().size(), 1u) << oCase.szTitle;
        // A refused step must not be kept: the manager goes on reporting its default of 1/60 s.
        EXPECT_FLOAT_EQ(oManager.GetFixedStep(), 1.0f / 60.0f) << oCase.szTitle;
    }
}

TEST_F(PhysicsManagerTest, SecondCreateIsRefusedAndKeepsTheWorld)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    btDiscreteDynamicsWorld* pWorld = oManager.GetWorld();
    PhysicsManagerDesc oOther;
    // A step different from the default of 1/60 s, so that a second Create which overwrote the
    // settings before refusing would be noticed below.
    oOther.m_fFixedStep = 0.01f;
    EXPECT_EQ(oManager.Create(oOther), CV_E_FAILED);
    EXPECT_EQ(oManager.GetWorld(), pWorld);
    EXPECT_FLOAT_EQ(oManager.GetFixedStep(), 1.0f / 60.0f);
    // The parameter is a positive strength, and the manager applies it along negative z.
    EXPECT_FLOAT_EQ(pWorld->getGravity().z(), -9.81f);
}

TEST_F(PhysicsManagerTest, StepWithoutAWorldDoesNothing)
{
    PhysicsManager oManager;
    // Create has not been called, so there is no world to advance. The call must leave one report
    // and must not count as a step.
    oManager.Step(1.0f / 60.0f);
    EXPECT_EQ(oManager.GetStepCount(), 0);
    EXPECT_EQ(DataCheck::GetReports().size(), 1u);
}

TEST_F(PhysicsManagerTest, RunningManagerIsTheLastOneMadeUntilItGoes)
{
    EXPECT_EQ(PhysicsManager::GetInstance(), nullptr);
    {
        PhysicsManager oManager;
        // Construction alone does not make a manager the running one; a successful Create does.
        // The factory therefore has nothing to work with before that point.
        EXPECT_EQ(PhysicsManager::GetInstance(), nullptr);
        ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
        EXPECT_EQ(PhysicsManager::GetInstance(), &oManager);
        EXPECT_EQ(oManager.GetGravity(), Vector3(0.0f, 0.0f, -9.81f));
        // No manager is passed, yet the count below rises to one, which shows that the factory
        // registers the actor with the running manager.
        MakeBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, nullptr, 0);
        EXPECT_EQ(oManager.GetActorCount(), 1u);
    }
    EXPECT_EQ(PhysicsManager::GetInstance(), nullptr);
}

TEST_F(PhysicsManagerTest, ClosestRayHitsWhatItsMaskAndShapeKindAllow)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    Physics::PhysicalMaterial oGround("$GROUND", 0x20u);
    // The crate has a body and hangs above the ground, but this test never calls Step, so it stays
    // at its starting height for every ray.
    const Physics::BodyDesc oBody{5.0f};
    MakeBox({0.0f, 0.0f, -0.5f}, {20.0f, 20.0f, 1.0f}, nullptr, 0, &oGround);
    Physics::Actor* pCrate = MakeBox({0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, &oBody, 2);
    struct Case
    {
        const char* szTitle;
        std::uint32_t uMask;
        PhysicsManager::RaycastShapes eShapes;
        bool bHit;
        float fDistance;
        std::uint32_t uFlags;
    };
    // The ray starts at z = 5. The crate's top is at 1.0 + 0.5 = 1.5, giving a distance of 3.5;
    // the ground's top is at 0, giving 5. In the mask, bit n stands for group n, so 0xFFFFFFFB
    // clears bit 2, the crate's group, and the ray goes on to the ground.
    const Case aCases[] = {
        {"the crate first", 0xFFFFFFFFu, PhysicsManager::E_RAYCAST_ALL_SHAPES, true, 3.5f, 0u},
        {"the crate's group masked", 0xFFFFFFFBu, PhysicsManager::E_RAYCAST_ALL_SHAPES, true, 5.0f, 0x20u},
        {"static shapes only", 0xFFFFFFFFu, PhysicsManager::E_RAYCAST_STATIC_SHAPES, true, 5.0f, 0x20u},
        {"dynamic shapes only", 0xFFFFFFFFu, PhysicsManager::E_RAYCAST_DYNAMIC_SHAPES, true, 3.5f, 0u},
        {"no group", 0u, PhysicsManager::E_RAYCAST_ALL_SHAPES, false, 0.0f, 0u},
    };
    Physics::Ray oRay;
    oRay.m_vOrigin = {0.0f, 0.0f, 5.0f};
    oRay.m_fLength = 10.0f;
    for (const Case& oCase : aCases)
    {
        Physics::RaycastHit oHit;
        EXPECT_EQ(oManager.RaycastClosest(oRay, oCase.uMask, oHit, oCase.eShapes), oCase.bHit)
            << oCase.szTitle;
        if (!oCase.bHit)
        {
            // A miss is marked in the result as well as in the return value: the distance is the
            // largest float and the actor is null.
            EXPECT_EQ(oHit.m_fDistance, std::numeric_limits<float>::max()) << oCase.szTitle;
            EXPECT_EQ(oHit.m_pActor, nullptr) << oCase.szTitle;
            continue;
        }
        EXPECT_NEAR(oHit.m_fDistance, oCase.fDistance, 1e-4f) << oCase.szTitle;
        EXPECT_NEAR(oHit.m_vPoint.z, 5.0f - oCase.fDistance, 1e-4f) << oCase.szTitle;
        EXPECT_NEAR(oHit.m_vNormal.z, 1.0f, 1e-5f) << oCase.szTitle;
        EXPECT_EQ(oHit.m_uSurfaceFlags, oCase.uFlags) << oCase.szTitle;
        // The crate has no material and reports flags of 0, while the ground reports 0x20, so in
        // this table zero flags identify the crate.
        EXPECT_EQ(oHit.m_pActor == pCrate, oCase.uFlags == 0u) << oCase.szTitle;
    }
    Physics::RaycastHit oHit;
    // The ray now ends at z = 3, well above the crate's top at 1.5.
    oRay.m_fLength = 2.0f;
    EXPECT_FALSE(oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit)) << "too short";
    EXPECT_EQ(oHit.m_fDistance, std::numeric_limits<float>::max());
}

// The bodies a query may hit follow the world at once: a crate that changes its group, leaves the world and
// comes back, is destroyed, or a new one made, is seen or passed by the very next ray.
TEST_F(PhysicsManagerTest, EachRaySeesTheBodiesAsTheyAreThen)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    Physics::Actor* pGround = MakeBox({0.0f, 0.0f, -0.5f}, {20.0f, 20.0f, 1.0f}, nullptr, 0);
    // Despite its name, this crate has no body description and is static. It hides the ground from
    // a ray cast down at the origin as long as it can be hit.
    Physics::Actor* pCrate = MakeBox({0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, nullptr, 3);
    // Casts a new ray with a new RaycastHit on every call, so no earlier actor can be returned by
    // mistake. The world is never stepped between the changes, so each one must take effect
    // without waiting for a step.
    const auto HitBelow = [&oManager]
    {
        Physics::RaycastHit oHit;
        // The mask leaves out group 5 alone; groups 0, 3 and 4, also used in this test, can be
        // hit.
        oManager.RaycastClosest({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, 20.0f}, ~(1u << 5), oHit);
        return oHit.m_pActor;
    };
    EXPECT_EQ(HitBelow(), pCrate);
    pCrate->SetCollisionGroup(5);
    EXPECT_EQ(HitBelow(), pGround) << "a group the mask leaves out";
    pCrate->SetCollisionGroup(3);
    EXPECT_EQ(HitBelow(), pCrate);
    pCrate->SetActive(false);
    EXPECT_EQ(HitBelow(), pGround) << "out of the world";
    pCrate->SetActive(true);
    EXPECT_EQ(HitBelow(), pCrate);
    // From here on pCrate points to a destroyed actor and must not be used again.
    Physics::PhysicsFactory::DestroyActor(pCrate);
    EXPECT_EQ(HitBelow(), pGround) << "destroyed";
    Physics::Actor* pNew = MakeBox({0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, nullptr, 4);
    EXPECT_EQ(HitBelow(), pNew) << "made";
}

TEST_F(PhysicsManagerTest, GroupsTheDescriptionKeepsApartPassThroughEachOther)
{
    PhysicsManagerDesc oDesc;
    // The flag applies in both directions: it is set for (9, 2) and read back for (2, 9). Group
    // 2's mask loses bit 9, which is 0x200, so 0xFFFFFFFF becomes 0xFFFFFDFF.
    oDesc.SetGroupCollisionFlag(9, 2, false);
    EXPECT_FALSE(oDesc.GetGroupCollisionFlag(2, 9));
    EXPECT_TRUE(oDesc.GetGroupCollisionFlag(9, 9));
    EXPECT_EQ(oDesc.GetGroupCollisionMask(2), 0xFFFFFDFFu);
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(oDesc), 0);
    const Physics::BodyDesc oBody{5.0f};
    MakeBox({0.0f, 0.0f, -0.5f}, {20.0f, 20.0f, 1.0f}, nullptr, 0);
    // Two identical stacks stand 3 m apart, and only the upper crate's group differs. The group 9
    // crate falls through the group 2 crate to the ground and ends at 0.5, sharing its space,
    // while the other upper crate is carried and ends at 0.5 + 1.0 = 1.5.
    Physics::Actor* pLower = MakeBox({0.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, &oBody, 2);
    Physics::Actor* pPassing = MakeBox({0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, &oBody, 9);
    Physics::Actor* pStacked = MakeBox({3.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, &oBody, 2);
    Physics::Actor* pOnTop = MakeBox({3.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, &oBody, 2);
    for (int i = 0; i < 120; ++i)
    {
        oManager.Step(oManager.GetFixedStep());
    }
    EXPECT_NEAR(pLower->GetGlobalPosition().z, 0.5f, 0.05f);
    EXPECT_NEAR(pPassing->GetGlobalPosition().z, 0.5f, 0.05f);
    EXPECT_NEAR(pStacked->GetGlobalPosition().z, 0.5f, 0.05f);
    EXPECT_NEAR(pOnTop->GetGlobalPosition().z, 1.5f, 0.05f);

    DataCheck::ClearReports();
    // Groups run from 0 to 31, one per bit of the mask, so 32 is the first one out of range.
    // Setting it leaves a report, and its mask reads as zero.
    oDesc.SetGroupCollisionFlag(32, 0, false);
    EXPECT_EQ(DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(oDesc.GetGroupCollisionMask(32), 0u);
}

TEST_F(PhysicsManagerTest, SameActorsMadeInTheSameOrderMoveTheSameBitForBit)
{
    const std::vector<float> vFirst = DropCrates();
    // The first manager is gone by the time the second call runs, so anything carried over between
    // worlds, or any dependence on memory addresses, could break the exact match.
    EXPECT_EQ(vFirst, DropCrates());
    EXPECT_LT(vFirst.back(), 10.0f); // the last crate fell
}

// A 10 m square of two triangles, the first sand and the second road, a metre above the world's origin.
TEST_F(PhysicsManagerTest, ARayOnATriangleMeshNamesTheTriangleAndReportsItsMaterial)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    Physics::PhysicalMaterial oRoad("$GROUND", 0x20u);
    Physics::PhysicalMaterial oSand("$SAND", 0x2000u);
    // This is the actor's own material. It comes into play only once the triangles have none of
    // their own, at the end of the test.
    Physics::PhysicalMaterial oWall("$WALL", 0x80u);
    const auto pMesh = MakeSandAndRoadSquare(oRoad, oSand);
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH;
    oShape.m_pTriangleMesh = pMesh;
    Physics::Actor* pGround = MakeGeometry(oShape, {0.0f, 0.0f, 1.0f}, &oWall);
    ASSERT_NE(pGround, nullptr);

    // At (2, 3) the sum is 5, below 10, so the ray meets triangle 0; at (8, 7) it is 15, so it
    // meets triangle 1. The mesh lies at z = 1 and the rays start at 10, which gives the distance
    // of 9.
    const Physics::RaycastHit oSandHit = CastDown(oManager, 2.0f, 3.0f);
    EXPECT_EQ(oSandHit.m_pActor, pGround);
    EXPECT_EQ(oSandHit.m_iTriangleIndex, 0);
    EXPECT_EQ(oSandHit.m_uSurfaceFlags, 0x2000u);
    EXPECT_NEAR(oSandHit.m_fDistance, 9.0f, 1e-4f);
    EXPECT_NEAR(oSandHit.m_vNormal.z, 1.0f, 1e-5f);
    const Physics::RaycastHit oRoadHit = CastDown(oManager, 8.0f, 7.0f);
    EXPECT_EQ(oRoadHit.m_iTriangleIndex, 1);
    EXPECT_EQ(oRoadHit.m_uSurfaceFlags, 0x20u);

    Physics::Ray oUp;
    // The ray runs from z = -5 up to z = 5 and so crosses the mesh from its underside.
    oUp.m_vOrigin = {2.0f, 3.0f, -5.0f};
    oUp.m_vDirection = {0.0f, 0.0f, 1.0f};
    oUp.m_fLength = 10.0f;
    Physics::RaycastHit oFromBelow;
    ASSERT_TRUE(oManager.RaycastClosest(oUp, 0xFFFFFFFFu, oFromBelow)) << "either side of a triangle is hit";
    EXPECT_NEAR(oFromBelow.m_vNormal.z, -1.0f, 1e-5f) << "the normal faces the ray";
    EXPECT_FALSE(
        oManager.RaycastClosest(oUp, 0xFFFFFFFFu, oFromBelow, PhysicsManager::E_RAYCAST_DYNAMIC_SHAPES));

    // The actor still refers to this shared description, so a change made after its creation
    // already affects the next ray.
    pMesh->m_vTriangleMaterials.clear();
    EXPECT_EQ(CastDown(oManager, 8.0f, 7.0f).m_uSurfaceFlags, 0x80u)
        << "without its own, the actor's material";
}

// Level geometry of several shapes, placed at (100, 50, 0): the sand-and-road square a metre up, a plain
// 10 m square 2 m up beyond it with a material of its own, a box of none, and the sea plane. A ray names the
// shape it hits through its triangle and material, as on an actor of that shape alone.
TEST_F(PhysicsManagerTest, ARayOnGeometryOfSeveralShapesReportsTheHitShapesTriangleAndMaterial)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    Physics::PhysicalMaterial oRoad("$GROUND", 0x20u);
    Physics::PhysicalMaterial oSand("$SAND", 0x2000u);
    Physics::PhysicalMaterial oWall("$WALL", 0x80u);
    Physics::PhysicalMaterial oWater("$WATER", 0x4u);
    Physics::PhysicalMaterial oDirt("$DIRT", 0x200000u);
    const auto pPatched = MakeSandAndRoadSquare(oRoad, oSand);
    // Copying the description keeps the same triangles, and emptying the two lists then takes away
    // their materials. A hit on this mesh must fall back to the material of its shape.
    auto pPlain = std::make_shared<Physics::TriangleMeshDesc>(*pPatched);
    pPlain->m_vMaterials.clear();
    pPlain->m_vTriangleMaterials.clear();
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.resize(4);
    oDesc.m_vShapes[0].m_eType = Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH;
    oDesc.m_vShapes[0].m_pTriangleMesh = pPatched;
    oDesc.m_vShapes[0].m_oLocalPose.SetTranslation({0.0f, 0.0f, 1.0f});
    // The copy brings over the mesh type, and then the mesh, material and pose are replaced. It
    // has to come after shape 0 is filled in.
    oDesc.m_vShapes[1] = oDesc.m_vShapes[0];
    oDesc.m_vShapes[1].m_pTriangleMesh = pPlain;
    oDesc.m_vShapes[1].m_pMaterial = &oWall;
    oDesc.m_vShapes[1].m_oLocalPose.SetTranslation({20.0f, 0.0f, 2.0f});
    // A box 6 m high centred at z = 0 has its top at 3. It sets no material of its own, so the
    // actor's dirt is expected.
    oDesc.m_vShapes[2].m_vDimensions = {2.0f, 2.0f, 6.0f};
    oDesc.m_vShapes[2].m_oLocalPose.SetTranslation({40.0f, 0.0f, 0.0f});
    oDesc.m_vShapes[3].m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
    oDesc.m_vShapes[3].m_pMaterial = &oWater;
    oDesc.m_oGlobalPose.SetTranslation({100.0f, 50.0f, 0.0f});
    oDesc.m_pMaterial = &oDirt;
    Physics::Actor* pGeometry = Physics::PhysicsFactory::CreateActor(oDesc);
    ASSERT_NE(pGeometry, nullptr);
    // Two of the four shapes are meshes, yet GetTriangleMesh returns null, so the triangle numbers
    // expected below cannot depend on it being set.
    ASSERT_EQ(pGeometry->GetTriangleMesh(), nullptr) << "not one mesh";
    struct Case
    {
        const char* szTitle;
        float fX;
        float fY;
        float fHeight;
        int iTriangle;
        std::uint32_t uFlags;
    };
    // Take away the actor's (100, 50) and the shape's own offset to find the triangle. (128, 57)
    // becomes (28, 7) and then (8, 7), whose sum of 15 lies beyond the diagonal, hence triangle 1
    // at height 2. Shapes without triangles give -1. The plane lies under everything, so a ray
    // that wrongly missed another shape would report water instead.
    const Case aCases[] = {
        {"the sand triangle", 102.0f, 53.0f, 1.0f, 0, 0x2000u},
        {"the road triangle", 108.0f, 57.0f, 1.0f, 1, 0x20u},
        {"the plain mesh, its own material", 128.0f, 57.0f, 2.0f, 1, 0x80u},
        {"the box, the actor's material", 140.5f, 50.5f, 3.0f, -1, 0x200000u},
        {"the plane", 160.0f, 80.0f, 0.0f, -1, 0x4u},
    };
    for (const Case& oCase : aCases)
    {
        const Physics::RaycastHit oHit = CastDown(oManager, oCase.fX, oCase.fY);
        EXPECT_EQ(oHit.m_pActor, pGeometry) << oCase.szTitle;
        EXPECT_NEAR(oHit.m_vPoint.z, oCase.fHeight, 1e-4f) << oCase.szTitle;
        EXPECT_EQ(oHit.m_iTriangleIndex, oCase.iTriangle) << oCase.szTitle;
        EXPECT_EQ(oHit.m_uSurfaceFlags, oCase.uFlags) << oCase.szTitle;
    }
    Physics::RaycastHit oHit;
    // The plane is exactly 10 m below the start. Lengths 5 mm over and 5 mm under show that the
    // end of the ray is respected closely, even for a shape without bounds.
    const Physics::Ray oThrough{{160.0f, 80.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, 10.005f};
    ASSERT_TRUE(oManager.RaycastClosest(oThrough, 0xFFFFFFFFu, oHit))
        << "a ray that ends just past the plane";
    EXPECT_NEAR(oHit.m_fDistance, 10.0f, 1e-4f);
    const Physics::Ray oShort{{160.0f, 80.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, 9.995f};
    EXPECT_FALSE(oManager.RaycastClosest(oShort, 0xFFFFFFFFu, oHit)) << "one that ends just short of it";
}

// Points of a 3 x 2 grid 10 m and 5 m apart, its corner placed at (100, 50, 2): a ray meets the grid
// points at their heights and the flat cells between them.
TEST_F(PhysicsManagerTest, ARayOnAHeightFieldMeetsTheGridWhereItsPointsAre)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    Physics::PhysicalMaterial oSand("$SAND", 0x2000u);
    auto pField = std::make_shared<Physics::HeightFieldDesc>();
    pField->m_iColumns = 3;
    pField->m_iRows = 2;
    pField->m_fSpacingX = 10.0f;
    pField->m_fSpacingY = 5.0f;
    // Heights are listed row by row, with x changing fastest: 0, 1 and 3 at x = 0, 10 and 20, the
    // same in both rows. The surface therefore depends on x alone.
    pField->m_vHeights = {0.0f, 1.0f, 3.0f, 0.0f, 1.0f, 3.0f};
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_HEIGHT_FIELD;
    oShape.m_pHeightField = pField;
    ASSERT_NE(MakeGeometry(oShape, {100.0f, 50.0f, 2.0f}, &oSand), nullptr);
    struct Case
    {
        float fX;
        float fY;
        float fHeight;
    };
    // Heights are interpolated and then raised by the actor's 2 m. At x = 115 the point is midway
    // between 1 and 3, so 2 + 2 = 4; at 119.5 it is 1 + 0.95 * 2 + 2 = 4.9.
    const Case aCases[] = {
        {100.5f, 50.5f, 2.05f}, {110.0f, 52.5f, 3.0f}, {115.0f, 51.0f, 4.0f}, {119.5f, 54.5f, 4.9f}};
    for (const Case& oCase : aCases)
    {
        const Physics::RaycastHit oHit = CastDown(oManager, oCase.fX, oCase.fY);
        EXPECT_NEAR(oHit.m_vPoint.z, oCase.fHeight, 1e-3f) << oCase.fX << ", " << oCase.fY;
        EXPECT_EQ(oHit.m_uSurfaceFlags, 0x2000u);
        EXPECT_EQ(oHit.m_iTriangleIndex, -1) << "only meshes name their triangles";
    }
    // The grid covers x from 100 to 120 and y from 50 to 55. These two points lie 1 m before its
    // first column and 1 m past its last row.
    EXPECT_EQ(CastDown(oManager, 99.0f, 51.0f).m_pActor, nullptr) << "outside the grid";
    EXPECT_EQ(CastDown(oManager, 110.0f, 56.0f).m_pActor, nullptr) << "outside the grid";
}

// A crate dropped on a mesh ramp comes to rest on it, as on any other ground.
TEST_F(PhysicsManagerTest, ABodyComesToRestOnATriangleMesh)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    auto pMesh = std::make_shared<Physics::TriangleMeshDesc>();
    // The four corners share one height, so the actor's pose puts level ground at z = 3. The
    // crate's bottom starts at 5.5 and has 2.5 m to fall, about 0.7 s of the 3 s simulated, and
    // its centre comes to rest at 3 + 0.5.
    pMesh->m_vVertices = {-10, -10, 0, 10, -10, 0, -10, 10, 0, 10, 10, 0};
    pMesh->m_vIndices = {0, 1, 2, 2, 1, 3};
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH;
    oShape.m_pTriangleMesh = pMesh;
    ASSERT_NE(MakeGeometry(oShape, {0.0f, 0.0f, 3.0f}), nullptr);
    const Physics::BodyDesc oBody{5.0f};
    Physics::Actor* pCrate = MakeBox({1.0f, 2.0f, 6.0f}, {1.0f, 1.0f, 1.0f}, &oBody, 2);
    for (int i = 0; i < 180; ++i)
    {
        oManager.Step(oManager.GetFixedStep());
    }
    EXPECT_NEAR(pCrate->GetGlobalPosition().z, 3.5f, 0.05f);
    EXPECT_LT(pCrate->GetLinearVelocity().Length(), 0.05f);
}

namespace
{

// Bullet's own closest hit, with the triangle it names.
class BulletClosestHit : public btCollisionWorld::ClosestRayResultCallback
{
public:
    BulletClosestHit(const btVector3& vFrom, const btVector3& vTo) : ClosestRayResultCallback(vFrom, vTo)
    {
        // Bullet tests the filters in both directions. Its default ray group would skip bodies
        // whose mask lacks that group's bit; with every bit set on both sides, this callback
        // matches the query's full mask.
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& oResult, bool bNormalInWorldSpace) override
    {
        // Bullet passes on a hit only when it is no farther than the closest so far, so the value
        // left at the end belongs to the final closest hit. m_localShapeInfo can be null for
        // shapes without parts, which gives -1.
        m_iTriangle = oResult.m_localShapeInfo ? oResult.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(oResult, bNormalInWorldSpace);
    }
    int m_iTriangle = -1;
};

// A hilly 20 m square of 2 m quads, its heights on quarter metres.
std::shared_ptr<Physics::TriangleMeshDesc> MakeHills()
{
    auto pMesh = std::make_shared<Physics::TriangleMeshDesc>();
    constexpr int iSide = 11;
    for (int iRow = 0; iRow < iSide; ++iRow)
    {
        for (int iColumn = 0; iColumn < iSide; ++iColumn)
        {
            // Rounding four times the height and then multiplying by 0.25 gives quarter metres,
            // which a float holds exactly. At row 0, column 2: 4 * sin(1.4) is about 3.94, rounded
            // to 4, giving a height of 1.
            const float fHeight = std::round(4.0f * std::sin(0.7f * iColumn) * std::cos(0.5f * iRow)) * 0.25f;
            pMesh->m_vVertices.insert(pMesh->m_vVertices.end(), {2.0f * static_cast<float>(iColumn),
                                                                 2.0f * static_cast<float>(iRow), fHeight});
        }
    }
    for (int iRow = 0; iRow + 1 < iSide; ++iRow)
    {
        for (int iColumn = 0; iColumn + 1 < iSide; ++iColumn)
        {
            // Vertex i is the quad's lower corner and i + iSide the one a row further on. The
            // first quad gives triangles 0, 1, 12 and 0, 12, 11, both counter-clockwise seen from
            // above. Stopping one short in each direction keeps i + iSide + 1 inside the 121
            // vertices.
            const int i = iRow * iSide + iColumn;
            pMesh->m_vIndices.insert(pMesh->m_vIndices.end(),
                                     {i, i + 1, i + iSide + 1, i, i + iSide + 1, i + iSide});
        }
    }
    return pMesh;
}

} // namespace

// The engine's query takes its own ways to the bodies and triangles a ray meets (the bodies its mask takes,
// the mesh's grid, a ray starting inside a body's box): whatever the ray, its hit is the one Bullet's own
// ray test of the world finds, bit for bit: body, point, normal, distance and triangle. A world of hills
// moved off the origin, the same hills turned and tilted above them, a wall, a crate and the sea; rays of
// every direction, and wheels' rays, many of them starting inside the boxes of the hills and the sea.
TEST_F(PhysicsManagerTest, TheClosestHitIsTheWorldsOwnRayTestsBitForBit)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    Physics::ShapeDesc oHills;
    oHills.m_eType = Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH;
    oHills.m_pTriangleMesh = MakeHills();
    ASSERT_NE(MakeGeometry(oHills, {-7.0f, -9.0f, 1.0f}), nullptr);
    Physics::ActorDesc oTurned;
    oTurned.m_vShapes.push_back(oHills);
    oTurned.m_oGlobalPose = Corvane::Math::Matrix34(
        Corvane::Math::Quaternion(Vector3(0.3f, 0.2f, 1.0f).GetNormalized(), 0.6f), {-2.0f, 1.0f, 4.0f});
    ASSERT_NE(Physics::PhysicsFactory::CreateActor(oTurned), nullptr);
    Physics::ShapeDesc oSea;
    oSea.m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
    oSea.m_fPlaneDistance = -3.0f;
    ASSERT_NE(MakeGeometry(oSea, {0.0f, 0.0f, 0.0f}), nullptr);
    ASSERT_NE(MakeBox({-8.0f, 0.0f, 2.0f}, {1.0f, 12.0f, 4.0f}, nullptr, 0), nullptr);
    const Physics::BodyDesc oBody{5.0f};
    ASSERT_NE(MakeBox({4.0f, 3.0f, 3.5f}, {2.0f, 2.0f, 2.0f}, &oBody, 2), nullptr);

    // A fixed seed repeats the same rays on every run. All draws come from this one generator, so
    // adding or removing one changes the rays after it and may shift the hit counts checked at the
    // end.
    std::mt19937 oRandom(20261220u);
    std::uniform_real_distribution<float> oAcross(-15.0f, 15.0f);
    std::uniform_real_distribution<float> oUnit(-1.0f, 1.0f);
    std::vector<Physics::Ray> vRays;
    // Each pass adds two rays, 6000 in all: one nearly straight down and 4 m long, starting
    // between -0.5 and 2.5, and one in a free direction, 0 to 30 m long.
    for (int i = 0; i < 3000; ++i)
    {
        const Vector3 vTilt(0.05f * oUnit(oRandom), 0.05f * oUnit(oRandom), -1.0f);
        vRays.push_back({{oAcross(oRandom), oAcross(oRandom), 1.0f + 1.5f * oUnit(oRandom)},
                         vTilt.GetNormalized(),
                         4.0f});
        const Vector3 vDirection(oUnit(oRandom), oUnit(oRandom), oUnit(oRandom));
        vRays.push_back({{oAcross(oRandom), oAcross(oRandom), 0.4f * oAcross(oRandom)},
                         vDirection.GetNormalized(),
                         15.0f + oAcross(oRandom)});
    }
    int iHits = 0;
    int iTriangles = 0;
    for (const Physics::Ray& oRay : vRays)
    {
        Physics::RaycastHit oHit;
        const bool bHit = oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit);
        // Bullet takes a start and an end point rather than a direction and a length. The results
        // are compared exactly, so even a different order of operations here could change the last
        // bits.
        const Vector3 vTo = oRay.m_vOrigin + oRay.m_vDirection * oRay.m_fLength;
        BulletClosestHit oBullet(btVector3(oRay.m_vOrigin.x, oRay.m_vOrigin.y, oRay.m_vOrigin.z),
                                 btVector3(vTo.x, vTo.y, vTo.z));
        oManager.GetWorld()->rayTest(oBullet.m_rayFromWorld, oBullet.m_rayToWorld, oBullet);
        // An ASSERT, because the comparisons below read the actor and the collision object, which
        // a miss does not provide.
        ASSERT_EQ(bHit, oBullet.hasHit())
            << "ray from (" << oRay.m_vOrigin.x << ", " << oRay.m_vOrigin.y << ", " << oRay.m_vOrigin.z
            << ") towards (" << oRay.m_vDirection.x << ", " << oRay.m_vDirection.y << ", "
            << oRay.m_vDirection.z << ")";
        if (!bHit)
        {
            continue;
        }
        ++iHits;
        iTriangles += oHit.m_iTriangleIndex >= 0 ? 1 : 0;
        EXPECT_EQ(oHit.m_pActor, oBullet.m_collisionObject->getUserPointer());
        // Bullet reports how far along the ray the hit lies as a fraction; a quarter of a 4 m ray
        // is 1 m.
        EXPECT_EQ(oHit.m_fDistance, oBullet.m_closestHitFraction * oRay.m_fLength);
        EXPECT_EQ(oHit.m_vPoint.x, oBullet.m_hitPointWorld.x());
        EXPECT_EQ(oHit.m_vPoint.y, oBullet.m_hitPointWorld.y());
        EXPECT_EQ(oHit.m_vPoint.z, oBullet.m_hitPointWorld.z());
        // The engine's normal has unit length, so Bullet's is normalised with the same Vector3
        // method before the exact comparison.
        const Vector3 vNormal =
            Vector3(oBullet.m_hitNormalWorld.x(), oBullet.m_hitNormalWorld.y(), oBullet.m_hitNormalWorld.z())
                .GetNormalized();
        EXPECT_EQ(oHit.m_vNormal.x, vNormal.x);
        EXPECT_EQ(oHit.m_vNormal.y, vNormal.y);
        EXPECT_EQ(oHit.m_vNormal.z, vNormal.z);
        // A triangle is expected only on actors made of a mesh. For the others the engine must
        // give -1, whatever number Bullet passed on.
        EXPECT_EQ(oHit.m_iTriangleIndex, oHit.m_pActor->GetTriangleMesh() ? oBullet.m_iTriangle : -1);
    }
    // These minimums keep the test meaningful: if the scene or the rays changed so that most of
    // them missed, both queries would agree without comparing much.
    EXPECT_GT(iHits, 2000);
    EXPECT_GT(iTriangles, 1000);
}

namespace
{

// A row of trunks along x, one every 5 m from the origin: upright capsules 1 m in radius and 6 m high
// standing on z = 0, in one static actor.
Physics::Actor* MakeTrunks(int iCount)
{
    Physics::ActorDesc oDesc;
    for (int i = 0; i < iCount; ++i)
    {
        // The reference stays valid only until the vector next grows, so it is fetched anew on
        // each pass and not kept.
        Physics::ShapeDesc& oShape = oDesc.m_vShapes.emplace_back();
        oShape.m_eType = Physics::ShapeDesc::E_SHAPE_CAPSULE;
        oShape.m_fRadius = 1.0f;
        oShape.m_fLength = 6.0f;
        // Both 0.7071 components are the sine and cosine of 45 degrees, which makes a quarter turn
        // that stands the capsule upright. A centre at z = 3 puts the foot of the 6 m trunk on the
        // ground.
        oShape.m_oLocalPose =
            Corvane::Math::Matrix34(Corvane::Math::Quaternion(0.70710678f, 0.0f, 0.0f, 0.70710678f),
                                    Vector3(5.0f * static_cast<float>(i), 0.0f, 3.0f));
    }
    return Physics::PhysicsFactory::CreateActor(oDesc);
}

// Looks through the manager's current contact events for this pair. The two actors can be stored
// in either order, so both are tried.
bool Touched(const PhysicsManager& oManager, const Physics::Actor* pA, const Physics::Actor* pB)
{
    for (const auto& oEvent : oManager.GetContacts().GetEvents())
    {
        if ((oEvent.m_apActors[0] == pA && oEvent.m_apActors[1] == pB) ||
            (oEvent.m_apActors[0] == pB && oEvent.m_apActors[1] == pA))
        {
            return true;
        }
    }
    return false;
}

} // namespace

// A forest's trunks: out of the world while the crate is far, in before it reaches a trunk (which stops it),
// out again once it is gone; rays meet the trunks in or out.
TEST_F(PhysicsManagerTest, AStaticActorOfManyShapesIsInTheWorldOnlyWhileABodyIsNearOneOfThem)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    MakeBox({0.0f, 0.0f, -0.5f}, {400.0f, 400.0f, 1.0f}, nullptr, 0);
    Physics::Actor* pTrunks = MakeTrunks(40);
    ASSERT_NE(pTrunks, nullptr);
    // The rest of the test depends on this: 40 shapes must be enough for the actor to be handled
    // through a grid.
    ASSERT_TRUE(pTrunks->IsGridded());
    const Physics::BodyDesc oBody{5.0f};
    // The trunks stand along y = 0, so the crate is 30 m away and level with the trunk at x = 10.
    Physics::Actor* pCrate = MakeBox({10.0f, 30.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, &oBody, 2);
    for (int i = 0; i < 10; ++i)
    {
        oManager.Step(oManager.GetFixedStep());
        EXPECT_FALSE(pTrunks->IsInWorld());
    }

    Physics::Ray oRay;
    oRay.m_vOrigin = {10.0f, -10.0f, 3.0f};
    oRay.m_vDirection = {0.0f, 1.0f, 0.0f};
    oRay.m_fLength = 20.0f;
    Physics::RaycastHit oHit;
    // The trunks are out of the world at this point and must still be hit. The ray starts at y =
    // -10 and the trunk's surface is at y = -1, hence 9 m.
    ASSERT_TRUE(oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit, PhysicsManager::E_RAYCAST_STATIC_SHAPES));
    EXPECT_EQ(oHit.m_pActor, pTrunks);
    EXPECT_NEAR(oHit.m_fDistance, 9.0f, 1e-3f);
    // Midway between the trunks at 10 and 15, whose surfaces reach 11 and 14, so the ray passes
    // through the gap.
    oRay.m_vOrigin = {12.5f, -10.0f, 3.0f};
    EXPECT_FALSE(oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit)) << "between two trunks";

    pCrate->SetGlobalPosition({10.0f, 8.0f, 0.5f});
    // The crate's front face is at y = 7.5 and the trunk's surface at y = 1, so 6.5 m at 10 m/s
    // takes about 39 steps without friction. The 60 steps leave room for slowing down on the
    // ground.
    pCrate->SetLinearVelocity({0.0f, -10.0f, 0.0f});
    bool bTouched = false;
    for (int i = 0; i < 60; ++i)
    {
        oManager.Step(oManager.GetFixedStep());
        // Contacts are looked at after every step and the answer is kept, so a touch in any one
        // step is enough.
        bTouched = bTouched || Touched(oManager, pCrate, pTrunks);
    }
    EXPECT_TRUE(bTouched);
    EXPECT_TRUE(pTrunks->IsInWorld()) << "the crate rests against the trunk";
    // A crate resting against the trunk has its centre at 1 + 0.5 = 1.5. The limit of 1.4 allows
    // 0.1 m of overlap and fails if the trunk enters the world too late to stop it.
    EXPECT_GT(pCrate->GetGlobalPosition().y, 1.4f) << "the trunk stopped the crate in time";

    pCrate->SetGlobalPosition({10.0f, 30.0f, 0.5f});
    // Moving the crate does not stop it, so its velocity is cleared as well, before the two steps
    // in which the trunks must leave the world.
    pCrate->SetLinearVelocity({});
    oManager.Step(oManager.GetFixedStep());
    oManager.Step(oManager.GetFixedStep());
    EXPECT_FALSE(pTrunks->IsInWorld());
    oRay.m_vOrigin = {10.0f, -10.0f, 3.0f};
    EXPECT_TRUE(oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit));
}
