/*
 * Checks how actors and components are created, looked up, cloned and linked within a level, and
 * how they are started and run. The tests build small actor trees in a level and ask the factory
 * to act on them. Where the order of callbacks matters, they compare the log that TestRecorder
 * components write, which is shared by all recorders and so has to be cleared before a part that
 * is to be checked alone.
 */
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class ObjectFactoryTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        // The engine fixture is set up before the components are registered. The log is static and
        // would otherwise carry entries over from an earlier test.
        EngineFixture::SetUp();
        RegisterTestComponents();
        TestRecorder::s_oLog.clear();
    }

    GameServices::ObjectFactory& Factory() { return GameServices::ObjectFactory::GetInstance(); }
    GameServices::Level m_oLevel{"DATA:/LEVELS/TEST.CLM"};
};

} // namespace

TEST_F(ObjectFactoryTest, ASecondCreatorUnderOneNameIsRefused)
{
    // The setup has already registered this name, so a refusal must leave the count as it is.
    const std::size_t uCount = Factory().GetCreatorCount();
    EXPECT_EQ(
        Factory().RegisterComponentIntern(new GameServices::ComponentCreator<TestRecorder>(), "TestRecorder"),
        CV_E_FAILED);
    EXPECT_EQ(Factory().GetCreatorCount(), uCount);
}

TEST_F(ObjectFactoryTest, LookUpsFindTheFirstActorByNameAndEachByUID)
{
    // Both actors ask for id 5 and share a name. The name finds the one created first, while the
    // second is reachable through the id it was given instead.
    GameServices::Actor* pFirst = m_oLevel.CreateActor("Twin", nullptr, 5);
    GameServices::Actor* pSecond = m_oLevel.CreateActor("Twin", nullptr, 5);
    EXPECT_EQ(GameServices::ObjectFactory::GetActorByName("Twin"), pFirst);
    EXPECT_NE(pSecond->GetUID(), 5u); // a taken id is replaced
    EXPECT_EQ(GameServices::ObjectFactory::GetActorByUID(pSecond->GetUID()), pSecond);
    EXPECT_EQ(GameServices::ObjectFactory::GetActorByName("Nobody"), nullptr);
    EXPECT_EQ(Factory().CreateComponent("NoSuchClass", *pFirst), nullptr);
}

TEST_F(ObjectFactoryTest, CloneIsADeepCopyThroughTheProperties)
{
    GameServices::Actor* pSource = m_oLevel.CreateActor("Template", nullptr);
    pSource->SetPos(Math::Vector3(1, 2, 3));
    pSource->SetScale(Math::Vector3(2, 1, 3));
    auto* pComponent =
        static_cast<TestPropertyDerived*>(Factory().CreateComponent("TestPropertyDerived", *pSource));
    // Changed from the starting values so that the clone can only match if the properties were
    // really copied.
    pComponent->m_fSpeed = 9.0f;
    pComponent->m_sLabel = "painted";
    GameServices::Actor* pChild = m_oLevel.CreateActor("Wheel", pSource);
    Factory().CreateComponent("TestPropertyBase", *pChild);

    // The null parent makes the clone a root, and the last argument asks for the children to be
    // cloned as well. The position, the scale and the component's properties must all come across
    // under the new name.
    GameServices::Actor* pClone = Factory().CloneActor(*pSource, "Racer", nullptr, true);
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->GetName(), Core::StringId("Racer"));
    EXPECT_EQ(pClone->GetPos(), Math::Vector3(1, 2, 3));
    EXPECT_EQ(pClone->GetScale(), Math::Vector3(2, 1, 3));
    auto* pCopy = pClone->GetComponent<TestPropertyDerived>();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pComponent);
    EXPECT_EQ(pCopy->m_fSpeed, 9.0f);
    EXPECT_EQ(pCopy->m_sLabel, "painted");
    ASSERT_EQ(pClone->GetChildren().size(), 1u);
    // The child is cloned together with its own component, not as a bare actor.
    EXPECT_NE(pClone->GetChildren()[0]->GetComponent<TestPropertyBase>(), nullptr);

    GameServices::Actor* pShallow = Factory().CloneActor(*pSource, "Point", nullptr, false);
    EXPECT_TRUE(pShallow->GetChildren().empty());
}

TEST_F(ObjectFactoryTest, ClonesMadeWhileALevelStartsGetTheSameLifeCycle)
{
    GameServices::Actor* pTemplate = m_oLevel.CreateActor("Template", nullptr);
    // The template is initialised with the level but never started, so it serves only as a source.
    // Its clones start out inactive too and have to be switched on one by one.
    pTemplate->SetInactive(true);
    Factory().CreateComponent("TestRecorder", *pTemplate);
    m_oLevel.PostObjectInit(QelGameContext::GetInstance());
    // Cloned after the level's init pass but before its start pass: the clone gets PostObjectInit
    // while it is being made and Start from StartActors below.
    Factory().CloneActor(*pTemplate, "Early", nullptr, true)->SetInactive(false);
    m_oLevel.StartActors();
    GameServices::Actor* pLate = Factory().CloneActor(*pTemplate, "Late", nullptr, true);
    EXPECT_FALSE(pLate->IsRunning()); // an inactive clone stays stopped
    // StartActors has already run, so this clone needs its own Start call, after it has been made
    // active.
    pLate->SetInactive(false);
    pLate->Start();

    const std::vector<std::string> oExpected = {"Template:PostObjectInit", "Early:PostObjectInit",
                                                "Early:Start", "Late:PostObjectInit", "Late:Start"};
    EXPECT_EQ(TestRecorder::s_oLog, oExpected);
    // Early and Late hold a slot each; the template was never started and holds none.
    EXPECT_EQ(m_oLevel.GetSlotCount(GameServices::E_CALLBACK_MANAGE), 2u);
}

TEST_F(ObjectFactoryTest, SlotsRunInStartOrderAndSurviveRemovalDuringAPass)
{
    // B is created first but started last, so the order A, B in the log can only come from the
    // start order.
    GameServices::Actor* pB = m_oLevel.CreateActor("B", nullptr);
    GameServices::Actor* pA = m_oLevel.CreateActor("A", nullptr);
    Factory().CreateComponent("TestRecorder", *pB);
    Factory().CreateComponent("TestRecorder", *pA);
    m_oLevel.PostObjectInit(QelGameContext::GetInstance());
    pA->Start();
    pB->Start();
    // Drops the init and start entries, leaving just what the pass writes.
    TestRecorder::s_oLog.clear();
    m_oLevel.RunSlot(GameServices::E_CALLBACK_MANAGE, QelGameContext::GetInstance(), 1.0f / 60.0f);
    EXPECT_EQ(TestRecorder::s_oLog, (std::vector<std::string>{"A:Manage", "B:Manage"}));

    // A stopped actor gives up its slot, and B must still get its turn in the next pass.
    pA->Stop();
    TestRecorder::s_oLog.clear();
    m_oLevel.RunSlot(GameServices::E_CALLBACK_MANAGE, QelGameContext::GetInstance(), 1.0f / 60.0f);
    EXPECT_EQ(TestRecorder::s_oLog, (std::vector<std::string>{"B:Manage"}));
}

// A linked actor moves with its children and its running state; it keeps its local transform or, when
// asked, its place in the world.
TEST_F(ObjectFactoryTest, LinkActorToMovesTheActorUnderItsNewParent)
{
    for (const bool bKeepWorld : {false, true})
    {
        // A fresh level for each pass, so both modes begin from the same tree.
        GameServices::Level oLevel("DATA:/LEVELS/LINK.CLM");
        GameServices::Actor* pFormer = oLevel.CreateActor("Former", nullptr);
        pFormer->SetPos(Math::Vector3(10, 0, 0));
        GameServices::Actor* pMoved = oLevel.CreateActor("Moved", pFormer);
        pMoved->SetPos(Math::Vector3(1, 2, 3));
        GameServices::Actor* pChild = oLevel.CreateActor("Child", pMoved);
        GameServices::Actor* pParent = oLevel.CreateActor("Parent", nullptr);
        pParent->SetPos(Math::Vector3(0, 5, 0));
        // Started before the move, so that the later IsRunning check shows the state was carried
        // along.
        ASSERT_EQ(pMoved->Start(), 0);

        EXPECT_EQ(GameServices::ObjectFactory::LinkActorTo(pMoved, pParent, nullptr, bKeepWorld), 0);
        EXPECT_EQ(pMoved->GetParent(), pParent);
        EXPECT_TRUE(pFormer->GetChildren().empty());
        EXPECT_EQ(pChild->GetParent(), pMoved);
        EXPECT_EQ(pMoved->GetNode()->GetParent(), pParent->GetNode());
        EXPECT_TRUE(pMoved->IsRunning());
        // Moved begins at (10,0,0) + (1,2,3) = (11,2,3) in the world. Keeping the world place
        // leaves it there; keeping the local transform gives (0,5,0) + (1,2,3) = (1,7,3) under the
        // new parent.
        EXPECT_EQ(pMoved->GetWorldPos(), bKeepWorld ? Math::Vector3(11, 2, 3) : Math::Vector3(1, 7, 3))
            << bKeepWorld;

        // A root actor moves too, and its node may hang elsewhere than under its parent's.
        EXPECT_EQ(GameServices::ObjectFactory::LinkActorTo(pFormer, pMoved, pChild->GetNode(), false), 0);
        // Former has left the list of roots, so only Parent remains.
        EXPECT_EQ(oLevel.GetRootActors().size(), 1u);
        EXPECT_EQ(pFormer->GetParent(), pMoved);
        EXPECT_EQ(pFormer->GetNode()->GetParent(), pChild->GetNode());
    }
}

TEST_F(ObjectFactoryTest, LinkActorToRefusesALoopAnotherLevelAndNull)
{
    Core::Testing::QuietDataChecks oQuiet;
    GameServices::Actor* pTop = m_oLevel.CreateActor("Top", nullptr);
    GameServices::Actor* pBelow = m_oLevel.CreateActor("Below", pTop);
    GameServices::Level oOther("DATA:/LEVELS/OTHER.CLM");
    GameServices::Actor* pStranger = oOther.CreateActor("Stranger", nullptr);
    // In order: under its own child, under itself, under an actor of another level, no actor, and
    // no parent. A null parent is refused and does not turn the actor into a root.
    const struct
    {
        GameServices::Actor* pActor;
        GameServices::Actor* pParent;
    } aCases[] = {{pTop, pBelow}, {pTop, pTop}, {pTop, pStranger}, {nullptr, pTop}, {pBelow, nullptr}};
    for (const auto& oCase : aCases)
    {
        EXPECT_EQ(GameServices::ObjectFactory::LinkActorTo(oCase.pActor, oCase.pParent, nullptr, false),
                  CV_E_FAILED);
    }
    // After all the refusals the tree is as it was built: Below under Top, and Top the only root.
    EXPECT_EQ(pBelow->GetParent(), pTop);
    EXPECT_EQ(pTop->GetParent(), nullptr);
    EXPECT_EQ(m_oLevel.GetRootActors().size(), 1u);
}
