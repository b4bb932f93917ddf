/*
 * Drops, lifts, stacks and slides crates in a real physics manager and checks the contact reports
 * that come back. Each crate's user actor carries a log component, whose two report slots append
 * to one list in call order. A test steps the world, then reads or clears that list, so clearing
 * it marks off one phase from the next. A log can also run a callback during a report, which lets
 * a test act or measure in the middle of a step.
 */
#include "Corvane/Physics/ContactTracker.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Corvane::Math::Vector3;
using Corvane::Physics::ContactReport;

namespace
{

// What one slot call saw.
struct Seen
{
    std::string m_sSlot;
    std::uint32_t m_uPairId;
    std::uint32_t m_uEvents;
    // Null when the contact is with level geometry. The tests only compare it as an identity.
    const GameServices::Actor* m_pOther;
    Vector3 m_vPoint;
    Vector3 m_vNormal;
};

// Writes every contact report its actor gets; a test may give it something to do on a report.
class ContactLog : public GameServices::Component
{
    CV_COMPONENT_RECORD(ContactLog, GameServices::Component);

public:
    using Component::Component;
    // Both slots write to the same list, so the order in which they are called can be checked as
    // well.
    int OnCollisionPhysics(const ContactReport& oReport) override { return Note("Physics", oReport); }
    int OnCollisionGameplay(const ContactReport& oReport) override { return Note("Gameplay", oReport); }

    std::vector<Seen> m_vSeen;
    std::function<void(const ContactReport&)> m_pfnOnReport;

private:
    int Note(const char* szSlot, const ContactReport& oReport)
    {
        // Recorded before the callback runs, so the entry is there whatever the callback does.
        m_vSeen.push_back({szSlot, oReport.m_uPairId, oReport.m_uEvents, oReport.m_pOtherActor,
                           oReport.m_vPoint, oReport.m_vNormal});
        // Calling an empty std::function throws, and most logs have no callback.
        if (m_pfnOnReport)
        {
            m_pfnOnReport(oReport);
        }
        return 0;
    }
};

class ContactTrackerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test steps a manager that
        // was not created.
        ASSERT_EQ(m_oManager.Create(Physics::PhysicsManagerDesc()), 0);
        // Level geometry without an actor of its own: a slab whose top is at z = 0.
        Physics::ActorDesc oGround;
        oGround.m_vShapes.push_back(Physics::ShapeDesc());
        oGround.m_vShapes.back().m_vDimensions = {40.0f, 40.0f, 1.0f};
        oGround.m_oGlobalPose.SetTranslation({0.0f, 0.0f, -0.5f});
        Physics::PhysicsFactory::CreateActor(oGround);
    }

    // A 1 m crate of its own user actor, with a log.
    Physics::Actor* MakeCrate(GameServices::Actor& oUser, const Vector3& vPosition)
    {
        // The log is in place before the physics actor exists, so it misses no report. LogOf
        // dereferences the component unchecked and therefore needs an actor that went through
        // here.
        oUser.AddComponent(std::make_unique<ContactLog>(oUser, GameServices::CreationDesc()));
        Physics::ActorDesc oDesc;
        oDesc.m_vShapes.push_back(Physics::ShapeDesc());
        oDesc.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
        // All crates share this one body description. The ground is given none.
        oDesc.m_pBody = &m_oBody;
        oDesc.m_oGlobalPose.SetTranslation(vPosition);
        oDesc.m_pUserActor = &oUser;
        return Physics::PhysicsFactory::CreateActor(oDesc);
    }
    static ContactLog& LogOf(const GameServices::Actor& oUser) { return *oUser.GetComponent<ContactLog>(); }
    void Run(int iSteps)
    {
        for (int i = 0; i < iSteps; ++i)
        {
            m_oManager.Step(m_oManager.GetFixedStep());
        }
    }

    Physics::PhysicsManager m_oManager;
    Physics::BodyDesc m_oBody{10.0f};

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(ContactTrackerTest, AContactBeginsContinuesAndEndsUnderOnePairIdAndANewOneGetsANewId)
{
    GameServices::Actor oUser("Crate", 1, nullptr);
    // The crate's underside starts at 0.6 - 0.5 = 0.1 m above the slab, so the contact begins
    // while the steps run.
    Physics::Actor* pCrate = MakeCrate(oUser, {0.0f, 0.0f, 0.6f});
    Run(30);
    const std::vector<Seen> vFirst = LogOf(oUser).m_vSeen;
    // Four entries are one begin and at least one continue, each seen by two slots. The fatal
    // check also guards the indexing below.
    ASSERT_GE(vFirst.size(), 4u);
    // Each event reaches the physics slot, then the gameplay slot.
    EXPECT_EQ(vFirst[0].m_sSlot, "Physics");
    EXPECT_EQ(vFirst[1].m_sSlot, "Gameplay");
    EXPECT_EQ(vFirst[0].m_uEvents, static_cast<std::uint32_t>(ContactReport::E_CONTACT_BEGIN));
    EXPECT_EQ(vFirst[1].m_uEvents, vFirst[0].m_uEvents);
    EXPECT_NE(vFirst[0].m_uPairId, 0u);
    // Entries 0 and 1 are the begin, so everything from 2 on has to be a continue under the same
    // id.
    for (std::size_t i = 2; i < vFirst.size(); ++i)
    {
        EXPECT_EQ(vFirst[i].m_uEvents, static_cast<std::uint32_t>(ContactReport::E_CONTACT_CONTINUE)) << i;
        EXPECT_EQ(vFirst[i].m_uPairId, vFirst[0].m_uPairId) << i;
    }
    // Level geometry has no actor; the normal points from the crate into the ground, the point is under it.
    EXPECT_EQ(vFirst.back().m_pOther, nullptr);
    EXPECT_NEAR(vFirst.back().m_vNormal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(vFirst.back().m_vPoint.z, 0.0f, 0.05f);
    // Half the crate's width, 0.5 m, plus a centimetre of tolerance.
    EXPECT_LE(std::abs(vFirst.back().m_vPoint.x), 0.51f);

    LogOf(oUser).m_vSeen.clear();
    pCrate->SetGlobalPosition({0.0f, 0.0f, 5.0f});
    // Without gravity the lifted crate cannot fall back and start another contact.
    pCrate->SetGravityDisabled(true);
    Run(2);
    const std::vector<Seen> vLifted = LogOf(oUser).m_vSeen;
    // Two steps ran but only two entries came: the end is reported once, to each slot, and then
    // nothing more.
    ASSERT_EQ(vLifted.size(), 2u);
    EXPECT_EQ(vLifted[0].m_uEvents, static_cast<std::uint32_t>(ContactReport::E_CONTACT_END));
    EXPECT_EQ(vLifted[0].m_uPairId, vFirst[0].m_uPairId);
    EXPECT_EQ(vLifted[0].m_vNormal, Vector3());
    EXPECT_EQ(m_oManager.GetContacts().GetPairCount(), 0u);

    LogOf(oUser).m_vSeen.clear();
    pCrate->SetGravityDisabled(false);
    // The underside hangs at 5.0 - 0.5 = 4.5 m, so the crate needs many more steps to land than in
    // the first drop.
    Run(120);
    ASSERT_FALSE(LogOf(oUser).m_vSeen.empty());
    EXPECT_EQ(LogOf(oUser).m_vSeen[0].m_uEvents, static_cast<std::uint32_t>(ContactReport::E_CONTACT_BEGIN));
    EXPECT_NE(LogOf(oUser).m_vSeen[0].m_uPairId, vFirst[0].m_uPairId);
}

TEST_F(ContactTrackerTest, BothActorsOfAPairHearOfEachOtherWithOppositeNormals)
{
    GameServices::Actor oLeft("Left", 1, nullptr);
    GameServices::Actor oRight("Right", 2, nullptr);
    // The facing sides are at x = -0.5 and x = 0.5, which leaves a 1 m gap for the left crate to
    // cross.
    Physics::Actor* pLeft = MakeCrate(oLeft, {-1.0f, 0.0f, 0.5f});
    MakeCrate(oRight, {1.0f, 0.0f, 0.5f});
    Run(5);
    // Drops the ground contacts of the settling steps. More of them follow while the crates slide,
    // so the search below filters by the other actor.
    LogOf(oLeft).m_vSeen.clear();
    LogOf(oRight).m_vSeen.clear();
    pLeft->SetLinearVelocity({8.0f, 0.0f, 0.0f});
    Run(10);
    // Returns a pointer into the log's vector, which further steps could invalidate by appending.
    // None are run after it is taken.
    const auto FirstWith = [](const ContactLog& oLog, const GameServices::Actor* pOther) -> const Seen*
    {
        for (const Seen& oSeen : oLog.m_vSeen)
        {
            if (oSeen.m_pOther == pOther)
            {
                return &oSeen;
            }
        }
        return nullptr;
    };
    const Seen* pLeftSaw = FirstWith(LogOf(oLeft), &oRight);
    const Seen* pRightSaw = FirstWith(LogOf(oRight), &oLeft);
    ASSERT_TRUE(pLeftSaw && pRightSaw);
    EXPECT_EQ(pLeftSaw->m_uEvents, static_cast<std::uint32_t>(ContactReport::E_CONTACT_BEGIN));
    EXPECT_EQ(pLeftSaw->m_uPairId, pRightSaw->m_uPairId);
    // The normal points from the actor that gets the report towards the other one.
    EXPECT_NEAR(pLeftSaw->m_vNormal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(pRightSaw->m_vNormal.x, -1.0f, 1e-3f);
    EXPECT_EQ(pLeftSaw->m_vPoint, pRightSaw->m_vPoint);
}

TEST_F(ContactTrackerTest, AnActorDestroyedByASlotIsNeitherReportedNorEndedAfterwards)
{
    GameServices::Actor oFirst("First", 1, nullptr);
    GameServices::Actor oSecond("Second", 2, nullptr);
    Physics::Actor* pFirst = MakeCrate(oFirst, {0.0f, 0.0f, 0.5f});
    // Stacked face to face at z = 1, so the two crates touch from the start.
    Physics::Actor* pSecond = MakeCrate(oSecond, {0.0f, 0.0f, 1.5f});
    Run(2);
    // The first crate's first physics report takes the second crate away, in the middle of the step's
    // reports.
    LogOf(oFirst).m_pfnOnReport = [&pSecond](const ContactReport&)
    {
        // The callback runs on every report, but the crate may be destroyed only once.
        if (pSecond)
        {
            Physics::PhysicsFactory::DestroyActor(pSecond);
            pSecond = nullptr;
        }
    };
    Run(1);
    ASSERT_EQ(pSecond, nullptr);
    // Discards what was logged up to and during the step of the destruction, so only later reports
    // are judged.
    LogOf(oFirst).m_vSeen.clear();
    LogOf(oSecond).m_vSeen.clear();
    Run(2);
    EXPECT_TRUE(LogOf(oSecond).m_vSeen.empty());
    ASSERT_FALSE(LogOf(oFirst).m_vSeen.empty());
    for (const Seen& oSeen : LogOf(oFirst).m_vSeen)
    {
        EXPECT_EQ(oSeen.m_pOther, nullptr);
        // An end for the destroyed crate would show up here as another event.
        EXPECT_EQ(oSeen.m_uEvents, static_cast<std::uint32_t>(ContactReport::E_CONTACT_CONTINUE));
    }
    // Just the first crate's pair with the ground is left.
    EXPECT_EQ(m_oManager.GetContacts().GetPairCount(), 1u);
    EXPECT_TRUE(pFirst->IsActive());
}

// A report names the slot's own physics actor, and that actor still knows the speed it met the other with:
// by the report, the step has already pushed it back.
TEST_F(ContactTrackerTest, AReportNamesItsOwnActorWhichKeepsTheVelocityItMetTheOtherWith)
{
    GameServices::Actor oLeft("Left", 1, nullptr);
    GameServices::Actor oRight("Right", 2, nullptr);
    Physics::Actor* pLeft = MakeCrate(oLeft, {-1.0f, 0.0f, 0.5f});
    MakeCrate(oRight, {1.0f, 0.0f, 0.5f});
    Run(5);
    const Physics::Actor* pReported = nullptr;
    Vector3 vMet;
    Vector3 vAfter;
    LogOf(oLeft).m_pfnOnReport = [&](const ContactReport& oReport)
    {
        // Takes the first report about the right crate only. Ground reports come earlier, and
        // later ones would overwrite the measured velocities.
        if (!pReported && oReport.m_pOtherActor == &oRight)
        {
            pReported = oReport.m_pActor;
            vMet = pLeft->GetContactVelocity();
            vAfter = pLeft->GetLinearVelocity();
        }
    };
    pLeft->SetLinearVelocity({8.0f, 0.0f, 0.0f});
    Vector3 vBefore;
    for (int i = 0; i < 20 && !pReported; ++i)
    {
        // Read before every step. The loop stops once the report has come, so this stays the
        // velocity with which that step began.
        vBefore = pLeft->GetLinearVelocity();
        Run(1);
    }
    // Also fails if the crates never met within the 20 steps, as the pointer is then still null.
    ASSERT_EQ(pReported, pLeft);
    EXPECT_EQ(vMet, vBefore);
    // Sliding may cost less than 1 of the initial 8, while the impact has to cost more than 1.
    EXPECT_GT(vMet.x, 7.0f);
    EXPECT_LT(vAfter.x, vMet.x - 1.0f);
}
