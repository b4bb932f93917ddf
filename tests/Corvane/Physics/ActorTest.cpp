/*
 * Drives rigid bodies through the Actor interface in a real Bullet world and reads back their
 * poses, velocities, mass data and ray hits. Before each test the fixture creates the manager,
 * then a ground plane and one crate; a test adds further actors through MakeCrate or the factory,
 * and Run advances the world by whole fixed steps. Several checks read a value right after writing
 * it, with no step between, because a write has to show at once. Refused writes leave the old
 * value and are counted in the DataCheck reports, a list that grows until it is cleared.
 */
#include "Corvane/Physics/Actor.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"

#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/QuietDataChecks.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace Corvane;
using Corvane::Math::Test::IsNear;
using Corvane::Math::Test::IsSameRotation;

namespace
{

constexpr int GROUND_GROUP = 0;
constexpr int CRATE_GROUP = 2;
constexpr int PASSING_GROUP = 9; // touches nothing but the ground
constexpr int NOTHING_GROUP = 5; // touches nothing at all

// A ground plane at z = 0 and a 1 m crate resting on it, in a world where group 9 touches only group 0
// and group 5 touches nothing.
class PhysicsActorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Physics::PhysicsManagerDesc oDesc;
        // Both groups are set against every group, themselves included, so no default flag is left
        // over. The ground flag is true for group 9 and false for group 5.
        for (int iGroup = 0; iGroup < Physics::PhysicsManagerDesc::s_iGroupCount; ++iGroup)
        {
            oDesc.SetGroupCollisionFlag(PASSING_GROUP, iGroup, iGroup == GROUND_GROUP);
            oDesc.SetGroupCollisionFlag(NOTHING_GROUP, iGroup, false);
        }
        // The factory calls below are handed no manager, so the world has to exist before the
        // first actor is made. A failed Create ends the set-up here.
        ASSERT_EQ(m_oManager.Create(oDesc), 0);
        Physics::ActorDesc oGround;
        oGround.m_vShapes.push_back(Physics::ShapeDesc());
        oGround.m_vShapes.back().m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
        oGround.m_iCollisionGroup = GROUND_GROUP;
        Physics::PhysicsFactory::CreateActor(oGround);
        m_pCrate = MakeCrate({0.0f, 0.0f, 0.5f});
    }

    // The position is the centre of the box: at z = 0.5 a 1 m crate has its underside at z = 0.
    // Every crate is made from the same m_oBody, so each starts at 10 kg.
    Physics::Actor* MakeCrate(const Math::Vector3& vPosition)
    {
        Physics::ActorDesc oDesc;
        oDesc.m_vShapes.push_back(Physics::ShapeDesc());
        oDesc.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
        // A body description is what makes the actor movable; one made without it, like the wall
        // in the inertia test, is static.
        oDesc.m_pBody = &m_oBody;
        oDesc.m_oGlobalPose.SetTranslation(vPosition);
        oDesc.m_iCollisionGroup = CRATE_GROUP;
        return Physics::PhysicsFactory::CreateActor(oDesc);
    }

    void Run(int iSteps)
    {
        for (int i = 0; i < iSteps; ++i)
        {
            // Passing the manager's own fixed step makes each call one tick, so a count of steps
            // is also a time: 30 steps are half a second at 60 per second.
            m_oManager.Step(m_oManager.GetFixedStep());
        }
    }

    Physics::PhysicsManager m_oManager;
    Physics::BodyDesc m_oBody{10.0f};
    Physics::Actor* m_pCrate = nullptr;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(PhysicsActorTest, APoseSetBetweenStepsIsSeenByTheNextRayAtOnce)
{
    const Math::Quaternion qTurn(Math::V_VECTOR3_Z, 0.5f);
    m_pCrate->SetGlobalPose(Math::Matrix34(qTurn, {10.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(IsNear(m_pCrate->GetGlobalPosition(), {10.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(IsSameRotation(m_pCrate->GetGlobalOrientation(), qTurn));

    Physics::Ray oRay;
    // The crate's top is at z = 1, so a ray from z = 3 meets it after 2 m. The direction is left
    // at its default, which has to point down for this hit. No step runs first, so the ray must
    // already find the new place.
    oRay.m_vOrigin = {10.0f, 0.0f, 3.0f};
    oRay.m_fLength = 5.0f;
    Physics::RaycastHit oHit;
    ASSERT_TRUE(m_oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit));
    EXPECT_EQ(oHit.m_pActor, m_pCrate);
    EXPECT_NEAR(oHit.m_fDistance, 2.0f, 1e-4f);

    // The two setters each replace one part of the pose. The position is read back after the
    // orientation was written, so the second write must not disturb the first.
    m_pCrate->SetGlobalPosition({20.0f, 0.0f, 0.5f});
    m_pCrate->SetGlobalOrientation(Math::Quaternion());
    EXPECT_TRUE(IsNear(m_pCrate->GetGlobalPose().GetTranslation(), {20.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(IsSameRotation(m_pCrate->GetGlobalOrientation(), Math::Quaternion()));
}

// A kinematic box that touches nothing keeps its broadphase bounds for rays alone, and they follow it, as
// its pose does, however many moves and steps come between two reads.
TEST_F(PhysicsActorTest, AKinematicBoxThatTouchesNothingIsSeenByRaysWhereverItMoved)
{
    Physics::BodyDesc oBody;
    oBody.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_KINEMATIC;
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
    oDesc.m_pBody = &oBody;
    oDesc.m_oGlobalPose.SetTranslation({10.0f, 0.0f, 0.5f});
    oDesc.m_iCollisionGroup = NOTHING_GROUP;
    Physics::Actor* pBox = Physics::PhysicsFactory::CreateActor(oDesc);
    ASSERT_NE(pBox, nullptr);
    // The mask lets the ray see only the box's group. Without it a ray 5 m long from z = 3 would
    // reach the ground plane and no lookup could come back empty. On a miss the hit keeps the null
    // actor it was made with, which the checks below compare against.
    auto RayDownAt = [this](float fX, Physics::PhysicsManager::RaycastShapes eShapes)
    {
        Physics::RaycastHit oHit;
        m_oManager.RaycastClosest({{fX, 0.0f, 3.0f}, -Math::V_VECTOR3_Z, 5.0f}, 1u << NOTHING_GROUP, oHit,
                                  eShapes);
        return oHit.m_pActor;
    };
    struct Case
    {
        float fX;     // m, where the box goes
        int iSteps;   // steps between the move and the rays
        bool bPlaced; // placed (SetGlobalPose) rather than moved
    };
    // The rows mix moves read at once, moves followed by one or three steps, and a placement
    // between two moves. The 40 m row moves again after steps have run, and the 60 m row moves a
    // box that was just placed.
    const Case aCases[] = {
        {20.0f, 0, false}, {30.0f, 3, false}, {40.0f, 0, false}, {50.0f, 0, true}, {60.0f, 1, false}};
    float fBefore = 10.0f;
    for (const Case& oCase : aCases)
    {
        Math::Matrix34 oPose;
        oPose.SetTranslation({oCase.fX, 0.0f, 0.5f});
        oCase.bPlaced ? pBox->SetGlobalPose(oPose) : pBox->MoveGlobalPose(oPose);
        Run(oCase.iSteps);
        // For a row with no steps this already has to be the target of the move, not the pose the
        // box had before it.
        EXPECT_TRUE(IsNear(pBox->GetGlobalPose().GetTranslation(), {oCase.fX, 0.0f, 0.5f})) << oCase.fX;
        EXPECT_EQ(RayDownAt(oCase.fX, Physics::PhysicsManager::E_RAYCAST_ALL_SHAPES), pBox) << oCase.fX;
        // A kinematic box counts among the dynamic shapes, so a ray limited to static ones must
        // pass it even at its right place.
        EXPECT_EQ(RayDownAt(oCase.fX, Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES), nullptr) << oCase.fX;
        // The box must be gone from where it stood before: for the first row that is x = 10, where
        // it was created, and afterwards the place of the previous row.
        EXPECT_EQ(RayDownAt(fBefore, Physics::PhysicsManager::E_RAYCAST_DYNAMIC_SHAPES), nullptr) << oCase.fX;
        fBefore = oCase.fX;
    }
    EXPECT_TRUE(IsNear(pBox->GetGlobalPosition(), {60.0f, 0.0f, 0.5f}));
}

TEST_F(PhysicsActorTest, AVelocityWrittenBetweenStepsActsAtTheNextStep)
{
    // Without gravity the crate keeps its height, and 5 m up it meets no friction from the ground,
    // so only the written velocities act.
    m_pCrate->SetGravityDisabled(true);
    m_pCrate->SetGlobalPosition({0.0f, 0.0f, 5.0f});
    m_pCrate->SetLinearVelocity({6.0f, 0.0f, 0.0f});
    m_pCrate->SetAngularVelocity({0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(IsNear(m_pCrate->GetLinearVelocity(), {6.0f, 0.0f, 0.0f}));
    Run(30);
    // 6 m/s for 30 steps of 1/60 s is 3 m. Damping switched on by default would leave the crate
    // short of that.
    EXPECT_TRUE(IsNear(m_pCrate->GetGlobalPosition(), {3.0f, 0.0f, 5.0f}, 1e-3f));
    EXPECT_TRUE(IsNear(m_pCrate->GetAngularVelocity(), {0.0f, 0.0f, 1.0f}, 1e-4f));
    EXPECT_TRUE(m_pCrate->IsGravityDisabled());

    m_pCrate->SetGravityDisabled(false);
    Run(30);
    // Half a second under ordinary gravity gives nearly 5 m/s downwards. The crate falls little
    // more than 1 m in that time, so the ground 5 m below has not stopped it yet.
    EXPECT_LT(m_pCrate->GetLinearVelocity().z, -4.0f);
}

// Crates that have rested long enough to sleep, each woken by one write, or by a crate awake sliding into
// it: each moves as if it had never slept.
TEST_F(PhysicsActorTest, AWriteOrATouchWakesABodyThatSleptAtRest)
{
    struct Case
    {
        const char* szName;
        // Plain function pointers, so the lambdas in the table must capture nothing; what they
        // need comes in as arguments.
        void (*pfnWake)(Physics::Actor& oCrate, Physics::Actor& oPusher);
        bool (*pfnMoved)(const Physics::Actor& oCrate, const Math::Vector3& vRest);
    };
    auto Slid = [](const Physics::Actor& oCrate, const Math::Vector3& vRest)
    { return oCrate.GetGlobalPosition().x > vRest.x + 0.2f; };
    // The crate is lifted 3 m and then falls for 20 steps, a third of a second, which is a little
    // over half a metre. It must be below 2.5 m above its rest, or it still sleeps in the air, and
    // not yet back at its rest.
    auto Fell = [](const Physics::Actor& oCrate, const Math::Vector3& vRest)
    { return oCrate.GetGlobalPosition().z < vRest.z + 2.5f && oCrate.GetGlobalPosition().z > vRest.z; };
    // Reads only the turn: the X component of the crate's own X axis is 1 unturned and falls with
    // the cosine, so 0.99 is passed at about 8 degrees.
    auto Turned = [](const Physics::Actor& oCrate, const Math::Vector3&)
    { return oCrate.GetGlobalPose().GetAxisX().x < 0.99f; };
    const Case aCases[] = {
        {"velocity",
         [](Physics::Actor& oCrate, Physics::Actor&) {
             oCrate.SetLinearVelocity({4.0f, 0.0f, 0.0f});
         },
         Slid},
        {"force",
         [](Physics::Actor& oCrate, Physics::Actor&) {
             oCrate.AddForce({3000.0f, 0.0f, 0.0f});
         },
         Slid},
        {"impulse",
         [](Physics::Actor& oCrate, Physics::Actor&) {
             // 40 N s on 10 kg is a change of 4 m/s, the same start as in the velocity case.
             oCrate.AddImpulseAtLocalPosition({40.0f, 0.0f, 0.0f}, Math::V_VECTOR3_0);
         },
         Slid},
        {"torque",
         [](Physics::Actor& oCrate, Physics::Actor&) {
             oCrate.AddTorque({0.0f, 0.0f, 600.0f});
         },
         Turned},
        {"pose",
         [](Physics::Actor& oCrate, Physics::Actor&)
         { oCrate.SetGlobalPosition(oCrate.GetGlobalPosition() + Math::Vector3(0.0f, 0.0f, 3.0f)); },
         Fell},
        {"touch",
         [](Physics::Actor&, Physics::Actor& oPusher) {
             // The crate itself is not written to here. The pusher starts 3 m away, which leaves 2
             // m between the faces; at 8 m/s it crosses them in about a quarter of a second,
             // inside the 20 steps that follow.
             oPusher.SetLinearVelocity({8.0f, 0.0f, 0.0f});
         },
         Slid},
    };
    std::vector<Physics::Actor*> vCrates;
    std::vector<Physics::Actor*> vPushers;
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        // Each case has its own lane, 10 m apart, so that all can run in the same steps without
        // touching. The first lane is at y = 10, clear of the fixture's crate at the origin.
        const float fY = 10.0f * static_cast<float>(i + 1);
        vCrates.push_back(MakeCrate({0.0f, fY, 0.5f}));
        vPushers.push_back(MakeCrate({-3.0f, fY, 0.5f}));
    }
    // 240 steps are 4 s, twice the 2 s that Bullet by default wants a body to rest before it may
    // sleep.
    Run(240);
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        aCases[i].pfnWake(*vCrates[i], *vPushers[i]);
    }
    Run(20);
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        const Math::Vector3 vRest(0.0f, 10.0f * static_cast<float>(i + 1), 0.5f);
        EXPECT_TRUE(aCases[i].pfnMoved(*vCrates[i], vRest)) << aCases[i].szName;
    }
}

// A write wakes the body as Bullet's own activate would: a resting or sleeping body becomes active, one whose
// deactivation is off or that is out of the simulation keeps its state, the rest clock starts again; a
// kinematic body is left as it is. A body of Bullet's own, set alike, is the reference.
TEST_F(PhysicsActorTest, AWriteWakesTheBodyAsBulletsActivateDoes)
{
    // The reference is never added to the world or stepped, so it needs neither a motion state nor
    // a shape.
    btRigidBody oReference(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, nullptr));
    const btCollisionObjectArray& vObjects = m_oManager.GetWorld()->getCollisionObjectArray();
    btCollisionObject* pCrate = nullptr;
    for (int i = 0; i < vObjects.size(); ++i)
    {
        // The actor does not hand out its Bullet object, so it is found in the world through the
        // user pointer, which holds the actor.
        pCrate = vObjects[i]->getUserPointer() == m_pCrate ? vObjects[i] : pCrate;
    }
    ASSERT_NE(pCrate, nullptr);
    btCollisionObject& oBody = *pCrate;
    const int iFlags = oBody.getCollisionFlags();
    const int aiStates[] = {ACTIVE_TAG, ISLAND_SLEEPING, WANTS_DEACTIVATION, DISABLE_DEACTIVATION,
                            DISABLE_SIMULATION};
    for (const int iKinematic : {0, static_cast<int>(btCollisionObject::CF_KINEMATIC_OBJECT)})
    {
        for (const int iState : aiStates)
        {
            SCOPED_TRACE(testing::Message() << "state " << iState << ", kinematic " << iKinematic);
            for (btCollisionObject* pObject :
                 {static_cast<btCollisionObject*>(&oBody), static_cast<btCollisionObject*>(&oReference)})
            {
                pObject->setCollisionFlags(iFlags | iKinematic);
                // The state has to be forced: setActivationState refuses to leave
                // DISABLE_DEACTIVATION or DISABLE_SIMULATION, so later passes would keep the state
                // of an earlier one.
                pObject->forceActivationState(iState);
                // A rest time other than zero shows whether the clock was restarted: activate sets
                // it to 0 for a body that is not kinematic and leaves it at 2 for one that is.
                pObject->setDeactivationTime(2.0f);
            }
            m_pCrate->SetLinearVelocity({1.0f, 0.0f, 0.0f});
            oReference.activate();
            EXPECT_EQ(oBody.getActivationState(), oReference.getActivationState());
            EXPECT_EQ(oBody.getDeactivationTime(), oReference.getDeactivationTime());
        }
    }
    // The last pass leaves the crate kinematic and out of the simulation, so its flags and state
    // are put back, the state again by force.
    oBody.setCollisionFlags(iFlags);
    oBody.forceActivationState(ACTIVE_TAG);
}

TEST_F(PhysicsActorTest, ANewCollisionGroupTakesEffectAtOnce)
{
    // Its centre at 1.5 puts it exactly on top of the fixture's crate, whose top is at z = 1.
    Physics::Actor* pOther = MakeCrate({0.0f, 0.0f, 1.5f});
    Run(60);
    EXPECT_NEAR(pOther->GetGlobalPosition().z, 1.5f, 0.05f); // stacked

    // The two crates are in contact at this moment. The new group must end that contact too, not
    // just prevent later ones, or the upper crate would stay where it is.
    pOther->SetCollisionGroup(PASSING_GROUP);
    EXPECT_EQ(pOther->GetCollisionGroup(), PASSING_GROUP);
    Run(60);
    EXPECT_NEAR(pOther->GetGlobalPosition().z, 0.5f, 0.05f); // dropped through, resting on the ground
    // Both crates now occupy the same place. The lower one must not be pushed aside, since the two
    // groups ignore each other.
    EXPECT_NEAR(m_pCrate->GetGlobalPosition().z, 0.5f, 0.05f);

    Core::DataCheck::ClearReports();
    // Groups are bits of a 32-bit mask, so 31 is the last one. The call must be refused with one
    // report and keep the old group.
    pOther->SetCollisionGroup(32);
    EXPECT_EQ(pOther->GetCollisionGroup(), PASSING_GROUP);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
}

TEST_F(PhysicsActorTest, OnlyAKinematicActorCanBeMoved)
{
    // An identity pose would put the crate's centre at z = 0, so a position still at 0.5 shows the
    // move was refused. The reports are not cleared first, so the count also relies on the set-up
    // having made none.
    m_pCrate->MoveGlobalPose(Math::Matrix34());
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    EXPECT_TRUE(IsNear(m_pCrate->GetGlobalPosition(), {0.0f, 0.0f, 0.5f}));
}

// A 2 m square slab whose centre of mass lies beyond its edge tips over that edge; the actor's pose is its
// described frame, wherever its centre of mass sits.
TEST_F(PhysicsActorTest, ACentreOfMassBeyondItsFootprintTipsTheBodyOver)
{
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = {2.0f, 2.0f, 0.5f};
    oDesc.m_pBody = &m_oBody;
    oDesc.m_oGlobalPose.SetTranslation({5.0f, 0.0f, 0.25f});
    // The slab reaches 1 m from its middle, so this centre lies 0.5 m past the edge at world x =
    // 6, and gravity turns the slab about that edge.
    oDesc.m_vCenterOfMassOffset = {1.5f, 0.0f, 0.0f};
    oDesc.m_iCollisionGroup = CRATE_GROUP;
    Physics::Actor* pSlab = Physics::PhysicsFactory::CreateActor(oDesc);
    ASSERT_NE(pSlab, nullptr);
    EXPECT_TRUE(IsNear(pSlab->GetGlobalPosition(), {5.0f, 0.0f, 0.25f}));
    EXPECT_TRUE(IsNear(pSlab->GetCenterOfMassLocalPosition(), {1.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(IsNear(pSlab->GetCenterOfMassGlobalPosition(), {6.5f, 0.0f, 0.25f}));
    Run(90);
    // The slab's own X axis, level at first, must point almost straight down.
    EXPECT_LT(pSlab->GetGlobalPose().GetAxisX().z, -0.9f) << "tipped over its +X edge, standing on it";
    EXPECT_TRUE(IsNear(m_pCrate->GetGlobalPose().GetAxisZ(), Math::V_VECTOR3_Z, 1e-3f))
        << "the plain crate stands";

    // Moving the centre leaves the body where it is.
    const Math::Matrix34 oBefore = pSlab->GetGlobalPose();
    // Bullet keeps a body's transform at its centre of mass. Moving the centre therefore has to
    // shift that transform and the shapes against each other by matching amounts, or the actor's
    // pose would jump.
    pSlab->SetCenterOfMassLocalPosition({0.0f, 0.0f, -0.1f});
    EXPECT_TRUE(IsNear(pSlab->GetGlobalPosition(), oBefore.GetTranslation(), 1e-5f));
    EXPECT_TRUE(
        IsNear(pSlab->GetCenterOfMassGlobalPosition(), oBefore.TransformPoint({0.0f, 0.0f, -0.1f}), 1e-5f));
}

TEST_F(PhysicsActorTest, InertiaAndDampingAreReadAndWrittenOnMovingBodies)
{
    // A 10 kg cube of 1 m: m / 6 about each axis.
    EXPECT_TRUE(
        IsNear(m_pCrate->GetMassSpaceInertiaTensor(), {10.0f / 6.0f, 10.0f / 6.0f, 10.0f / 6.0f}, 1e-4f));
    EXPECT_TRUE(IsSameRotation(m_pCrate->GetMassSpaceLocalOrientation(), Math::Quaternion()));
    // Bullet stores moments as inverses, with 0 for an axis the body cannot turn about. The zero
    // has to come back as 0 rather than as the result of a division, and the mass must stay as it
    // was.
    m_pCrate->SetMassSpaceInertiaTensor({1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(IsNear(m_pCrate->GetMassSpaceInertiaTensor(), {1.0f, 2.0f, 0.0f}, 1e-5f));
    EXPECT_FLOAT_EQ(m_pCrate->GetMass(), 10.0f);
    m_pCrate->SetLinearDamping(0.25f);
    m_pCrate->SetAngularDamping(0.5f);
    EXPECT_FLOAT_EQ(m_pCrate->GetLinearDamping(), 0.25f);
    EXPECT_FLOAT_EQ(m_pCrate->GetAngularDamping(), 0.5f);

    Physics::ActorDesc oStatic;
    oStatic.m_vShapes.push_back(Physics::ShapeDesc());
    oStatic.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
    Physics::Actor* pWall = Physics::PhysicsFactory::CreateActor(oStatic);
    EXPECT_TRUE(IsNear(pWall->GetMassSpaceInertiaTensor(), {0.0f, 0.0f, 0.0f}));
    Core::DataCheck::ClearReports();
    // The wall has no body that moves, so both writes are refused with one report each and the
    // centre of mass stays at the origin.
    pWall->SetMassSpaceInertiaTensor({1.0f, 1.0f, 1.0f});
    pWall->SetCenterOfMassLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u);
    EXPECT_TRUE(IsNear(pWall->GetCenterOfMassLocalPosition(), {0.0f, 0.0f, 0.0f}));
}

// The same moments set again before each step are left as they are; a body put elsewhere must turn its world
// inertia to its new place all the same, as one made there does.
TEST_F(PhysicsActorTest, MomentsSetAgainAfterAPlaceTurnWithTheBody)
{
    // The moments have to differ: with three equal ones the world inertia is the same in every
    // orientation, and a stale one would go unnoticed.
    const Math::Vector3 vMoments(1.0f, 4.0f, 9.0f);
    const Math::Matrix34 oTurned(Math::Quaternion(Math::Vector3(1.0f, 2.0f, 3.0f).GetNormalized(), 1.1f),
                                 Math::Vector3(0.0f, 0.0f, 50.0f));
    Physics::Actor* pPlaced = MakeCrate({0.0f, 0.0f, 30.0f});
    for (int i = 0; i < 5; ++i)
    {
        pPlaced->SetMassSpaceInertiaTensor(vMoments);
        Run(1);
    }
    // The five steps have given this crate the same moments over and over, so the write after the
    // reset changes nothing in them. The turn itself must bring the world inertia up to date.
    pPlaced->ResetPose(oTurned);
    Physics::Actor* pMade = MakeCrate({0.0f, 0.0f, 0.0f});
    Math::Matrix34 oBeside = oTurned;
    oBeside.SetTranslation({10.0f, 0.0f, 50.0f});
    // This crate has not been stepped before its reset, so it carries no earlier inertia. It
    // stands 10 m to the side in the same orientation, where the two cannot touch.
    pMade->ResetPose(oBeside);
    for (Physics::Actor* pCrate : {pPlaced, pMade})
    {
        pCrate->SetMassSpaceInertiaTensor(vMoments);
        pCrate->AddTorque({5.0f, -3.0f, 2.0f});
    }
    // The step turns the torque into spin through the world inertia. Had the placed crate kept its
    // unturned one, it would get about (5 / 1, -3 / 4, 2 / 9) / 60 rad/s, unlike its neighbour.
    Run(1);
    EXPECT_TRUE(IsNear(pPlaced->GetAngularVelocity(), pMade->GetAngularVelocity(), 1e-6f));
}

TEST_F(PhysicsActorTest, AnInactiveActorNeitherMovesNorTouchesNorIsSeen)
{
    Physics::Actor* pOther = MakeCrate({0.0f, 0.0f, 5.0f});
    pOther->SetLinearVelocity({1.0f, 0.0f, 0.0f});
    pOther->SetActive(false);
    EXPECT_FALSE(pOther->IsActive());
    Run(60);
    // The crate had 1 m/s and gravity on when it was taken out, so 60 steps would have carried it
    // 1 m along X and to the ground.
    EXPECT_TRUE(IsNear(pOther->GetGlobalPosition(), {0.0f, 0.0f, 5.0f}));
    Physics::Ray oRay;
    oRay.m_vOrigin = {0.0f, 0.0f, 10.0f};
    oRay.m_vDirection = -Math::V_VECTOR3_Z;
    oRay.m_fLength = 20.0f;
    Physics::RaycastHit oHit;
    ASSERT_TRUE(m_oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit));
    EXPECT_EQ(oHit.m_pActor, m_pCrate) << "the ray passes the inactive crate";

    // Placed while out of the world, it comes back there with its velocity.
    pOther->SetGlobalPosition({0.0f, 0.0f, 8.0f});
    pOther->SetGravityDisabled(true);
    pOther->SetActive(true);
    Run(30);
    // The velocity of 1 m/s set before the crate was taken out must have survived both the pause
    // and the placement: 30 steps give 0.5 m. With gravity off the height stays at 8.
    EXPECT_TRUE(IsNear(pOther->GetGlobalPosition(), {0.5f, 0.0f, 8.0f}, 1e-4f));
    ASSERT_TRUE(m_oManager.RaycastClosest(oRay, 0xFFFFFFFFu, oHit));
    EXPECT_EQ(oHit.m_pActor, pOther);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 0u);
}

TEST_F(PhysicsActorTest, ANewMassScalesTheMomentsAndIsForMovingBodiesOnly)
{
    m_pCrate->SetMass(2.0f);
    EXPECT_FLOAT_EQ(m_pCrate->GetMass(), 2.0f);
    // The moments follow the mass in proportion: 10 / 6 times 2 / 10 is 2 / 6, what a 2 kg cube of
    // 1 m has.
    EXPECT_TRUE(
        IsNear(m_pCrate->GetMassSpaceInertiaTensor(), {2.0f / 6.0f, 2.0f / 6.0f, 2.0f / 6.0f}, 1e-5f));

    Physics::BodyDesc oKinematic;
    oKinematic.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_KINEMATIC;
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
    oDesc.m_pBody = &oKinematic;
    Physics::Actor* pCarrier = Physics::PhysicsFactory::CreateActor(oDesc);
    pCarrier->SetMass(1.0f);
    // In Bullet a mass of 0 marks a body that does not move, so a moving body must refuse it. With
    // the kinematic carrier's refusal that makes two reports.
    m_pCrate->SetMass(0.0f);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u);
    EXPECT_FLOAT_EQ(pCarrier->GetMass(), 0.0f);
    EXPECT_FLOAT_EQ(m_pCrate->GetMass(), 2.0f);
}

// A 1 kg cube of 1 m (moment 1/6 about each axis) pushed sideways 0.1 m from its centre spins as it goes.
TEST_F(PhysicsActorTest, AnImpulseOffTheCentreSpinsTheBody)
{
    m_pCrate->SetMass(1.0f);
    m_pCrate->SetGlobalOrientation(Math::Quaternion(Math::V_VECTOR3_Z, 0.5f * Math::PI));
    // The impulse is given in world axes but its point in the crate's own. After the quarter turn
    // the push still goes along world Y, while the local point (0.1, 0, 0) has turned onto that
    // same axis.
    m_pCrate->AddImpulseAtLocalPosition({0.0f, 1.0f, 0.0f}, {0.1f, 0.0f, 0.0f});
    EXPECT_TRUE(IsNear(m_pCrate->GetLinearVelocity(), {0.0f, 1.0f, 0.0f}, 1e-5f));
    // The point lies at world (0, 0.1, 0.5) - (0, 0, 0.5): along the push, so no spin.
    EXPECT_TRUE(IsNear(m_pCrate->GetAngularVelocity(), {0.0f, 0.0f, 0.0f}, 1e-5f));

    m_pCrate->SetGlobalOrientation(Math::Quaternion());
    m_pCrate->SetLinearVelocity(Math::V_VECTOR3_0);
    m_pCrate->AddImpulseAtLocalPosition({0.0f, 1.0f, 0.0f}, {0.1f, 0.0f, 0.0f});
    // The lever (0.1, 0, 0) crossed with the push (0, 1, 0) gives 0.1 about Z, and 0.1 divided by
    // the moment 1/6 is 0.6 rad/s. No step is needed, as an impulse changes the velocity at once.
    EXPECT_TRUE(IsNear(m_pCrate->GetAngularVelocity(), {0.0f, 0.0f, 0.6f}, 1e-5f));
}

TEST_F(PhysicsActorTest, APoseResetPutsTheActorThereAtRest)
{
    Physics::Actor& oCrate = *m_pCrate;
    oCrate.SetLinearVelocity(Math::Vector3(4.0f, 0.0f, 3.0f));
    oCrate.SetAngularVelocity(Math::Vector3(0.0f, 0.0f, 2.0f));
    // One step lets the crate really move and turn, so the reset has to replace a pose the
    // simulation has worked on.
    m_oManager.Step(1.0f / 60.0f);
    const Math::Matrix34 oPlaced(Math::Quaternion(Math::V_VECTOR3_Z, 0.5f), Math::Vector3(5.0f, 6.0f, 0.5f));
    oCrate.ResetPose(oPlaced);
    EXPECT_TRUE(IsNear(oCrate.GetGlobalPosition(), Math::Vector3(5.0f, 6.0f, 0.5f)));
    EXPECT_TRUE(IsSameRotation(oCrate.GetGlobalOrientation(), Math::Quaternion(Math::V_VECTOR3_Z, 0.5f)));
    // A reset clears both velocities, whereas SetGlobalPosition in the inactive-crate test keeps
    // them.
    EXPECT_EQ(oCrate.GetLinearVelocity(), Math::Vector3());
    EXPECT_EQ(oCrate.GetAngularVelocity(), Math::Vector3());
}
