/*
 * Runs triggers through the level's post-step slot and compares the exact order of what they do.
 * In one pass a trigger is offered the actors of the moving bodies in the world, its TestActor
 * answers with a code, and a code other than 0 is passed to the trigger actions on the trigger's
 * own actor. The test triggers and actions write to one shared log, which is therefore cleared
 * before each pass that is compared. The level must be initialised and its actors started before
 * CatchUp can bring later actors into the running level.
 */
#include "Corvane/GameServices/TriggerBase.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/GameServices/TriggerAction.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Corvane;

namespace
{

// Shared by NamingTrigger and NotingAction, so that offers and actions appear in one sequence. It
// outlives each test, hence the clearing in SetUp.
std::vector<std::string> s_vLog;

// Answers code 7 for the actor named "Hit" and notes every actor it is offered.
class NamingTrigger : public GameServices::TriggerBase
{
public:
    using TriggerBase::TriggerBase;
    int TestActor(GameServices::Actor& oActor) override
    {
        s_vLog.push_back("test:" + oActor.GetName().GetString());
        return oActor.GetName() == Core::StringId("Hit") ? 7 : 0;
    }
};

class NotingAction : public GameServices::TriggerAction
{
public:
    using TriggerAction::TriggerAction;
    bool OnTrigger(GameServices::Actor* pActor, int iArgument, int iCode) override
    {
        s_vLog.push_back("action:" + pActor->GetName().GetString() + ":" + std::to_string(iArgument) + ":" +
                         std::to_string(iCode));
        return true;
    }
};

// Runs its deed the first time it is told, as an action that destroys or makes bodies would.
class DeedAction : public GameServices::TriggerAction
{
public:
    DeedAction(GameServices::Actor& oOwner, std::function<void()> fnDeed)
        : TriggerAction(oOwner), m_fnDeed(std::move(fnDeed))
    {
    }
    bool OnTrigger(GameServices::Actor* /*pActor*/, int /*iArgument*/, int /*iCode*/) override
    {
        if (m_fnDeed)
        {
            // The member is emptied before the deed runs, so being told again, even from within
            // the deed, finds nothing to do. The exchanged copy lives until the call returns,
            // which keeps the captures valid meanwhile.
            std::exchange(m_fnDeed, nullptr)();
        }
        return true;
    }

private:
    std::function<void()> m_fnDeed;
};

class TriggerBaseTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since an override replaces its SetUp instead of
        // adding to it.
        EngineFixture::SetUp();
        s_vLog.clear();
        ASSERT_EQ(m_oPhysics.Create(Physics::PhysicsManagerDesc()), 0);
    }

    // An actor with a rigid body of that mass (0: static) and flags, started in the level.
    GameServices::Actor* AddBody(const char* szName, float fMass, int iFlags = 0)
    {
        GameServices::Actor* pActor = m_oLevel.CreateActor(szName, nullptr);
        auto* pBody = static_cast<GameServices::RigidBody*>(
            pActor->AddComponent(std::make_unique<GameServices::RigidBody>(*pActor)));
        pBody->m_vShapes.push_back(Physics::ShapeDesc());
        pBody->m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
        pBody->m_oBody.m_fMass = fMass;
        pBody->m_oBody.m_iFlags = iFlags;
        // Comes last because the body is made from its description when the actor starts; shapes,
        // mass and flags have to be in place by then.
        m_oLevel.CatchUp(*pActor);
        return pActor;
    }

    Physics::PhysicsManager m_oPhysics;
    GameServices::Level m_oLevel{"DATA:/LEVELS/TRIGGER.CLM"};
};

} // namespace

TEST_F(TriggerBaseTest, TheMovingBodiesAreOfferedOnceAfterTheStepAndTheActionsHearTheirCodes)
{
    m_oLevel.PostObjectInit(QelGameContext::GetInstance());
    m_oLevel.StartActors();
    GameServices::Actor* pGate = m_oLevel.CreateActor("Gate", nullptr);
    pGate->AddComponent(std::make_unique<NamingTrigger>(*pGate));
    pGate->AddComponent(std::make_unique<NotingAction>(*pGate));
    pGate->AddComponent(std::make_unique<NotingAction>(*pGate));
    m_oLevel.CatchUp(*pGate);
    // Only "Miss" and "Hit" can move by simulation. "Ground" has mass 0 and is static, and "Lift"
    // is kinematic, so neither may show up in the log.
    AddBody("Miss", 10.0f);
    AddBody("Ground", 0.0f);
    AddBody("Lift", 0.0f, Physics::BodyDesc::E_BODY_FLAG_KINEMATIC);
    AddBody("Hit", 10.0f);
    // The gate's trigger is the one entry in the slot; neither the actions nor the rigid bodies
    // take one.
    ASSERT_EQ(m_oLevel.GetSlotCount(GameServices::E_CALLBACK_POST_STEP), 1u);

    m_oLevel.RunSlot(GameServices::E_CALLBACK_POST_STEP, QelGameContext::GetInstance(), 1.0f / 60.0f);
    // Offers follow the order in which the bodies were made. "Miss" gets code 0, so no action
    // hears of it; "Hit" gets 7, and each of the gate's two actions is told once, with argument 0.
    const std::vector<std::string> vExpected = {"test:Miss", "test:Hit", "action:Hit:0:7", "action:Hit:0:7"};
    EXPECT_EQ(s_vLog, vExpected);
}

// A truck's body parts are bodies of their own that name the truck: the truck is offered once a frame,
// whether its bodies follow one another or not.
TEST_F(TriggerBaseTest, AnActorWithSeveralBodiesIsOfferedOnce)
{
    m_oLevel.PostObjectInit(QelGameContext::GetInstance());
    m_oLevel.StartActors();
    GameServices::Actor* pGate = m_oLevel.CreateActor("Gate", nullptr);
    pGate->AddComponent(std::make_unique<NamingTrigger>(*pGate));
    pGate->AddComponent(std::make_unique<NotingAction>(*pGate));
    m_oLevel.CatchUp(*pGate);
    GameServices::Actor* pHit = AddBody("Hit", 10.0f);
    GameServices::Actor* pMiss = AddBody("Miss", 10.0f);
    Physics::BodyDesc oPartBody;
    oPartBody.m_fMass = 1.0f;
    std::vector<Physics::Actor*> vParts;
    // With the two bodies from AddBody the world's order is Hit, Miss, Hit, Hit, Miss, Hit.
    // Comparing an actor only with the one before it would therefore offer both actors more than
    // once.
    for (GameServices::Actor* pOwner : {pHit, pHit, pMiss, pHit})
    {
        Physics::ActorDesc oPart;
        oPart.m_vShapes.push_back(Physics::ShapeDesc());
        oPart.m_vShapes.back().m_vDimensions = {0.5f, 0.5f, 0.5f};
        oPart.m_pBody = &oPartBody;
        oPart.m_pUserActor = pOwner;
        vParts.push_back(Physics::PhysicsFactory::CreateActor(oPart));
        ASSERT_NE(vParts.back(), nullptr);
    }
    // The second frame shows that the memory of who was offered lasts for one pass: both actors
    // are offered again.
    for (int iFrame = 0; iFrame < 2; ++iFrame)
    {
        s_vLog.clear();
        m_oLevel.RunSlot(GameServices::E_CALLBACK_POST_STEP, QelGameContext::GetInstance(), 1.0f / 60.0f);
        EXPECT_EQ(s_vLog, (std::vector<std::string>{"test:Hit", "action:Hit:0:7", "test:Miss"})) << iFrame;
    }
    // These parts were made through the factory and belong to no component, so nobody else
    // destroys them when their owner goes.
    for (Physics::Actor* pPart : vParts)
    {
        Physics::PhysicsFactory::DestroyActor(pPart);
    }
}

// An action that destroys or makes bodies while the pass runs: the pass goes on over the bodies as they
// are then, after the body of the actor just told; a body made goes last and is offered in the same pass.
TEST_F(TriggerBaseTest, BodiesMadeOrDestroyedByAnActionChangeTheRestOfThePass)
{
    struct Case
    {
        const char* szName;
        bool bDestroy;
        std::vector<std::string> vExpected;
    };
    const Case aCases[] = {
        {"destroyed", true, {"test:Hit", "test:Third"}},
        {"made", false, {"test:Hit", "test:Second", "test:Third", "test:Made"}},
    };
    for (const Case& oCase : aCases)
    {
        // Each case has its own world and level, so bodies made or destroyed in one cannot show up
        // in the other. The world is declared first and thus outlives the level.
        Physics::PhysicsManager oPhysics;
        ASSERT_EQ(oPhysics.Create(Physics::PhysicsManagerDesc()), 0);
        GameServices::Level oLevel{"DATA:/LEVELS/TRIGGER.CLM"};
        oLevel.PostObjectInit(QelGameContext::GetInstance());
        oLevel.StartActors();
        GameServices::Actor* pGate = oLevel.CreateActor("Gate", nullptr);
        pGate->AddComponent(std::make_unique<NamingTrigger>(*pGate));
        // This actor has no rigid body, so it can be offered only once the deed makes a body that
        // names it.
        GameServices::Actor* pMade = oLevel.CreateActor("Made", nullptr);
        Physics::BodyDesc oBody;
        oBody.m_fMass = 1.0f;
        Physics::ActorDesc oMadeDesc;
        oMadeDesc.m_vShapes.push_back(Physics::ShapeDesc());
        oMadeDesc.m_vShapes.back().m_vDimensions = {0.5f, 0.5f, 0.5f};
        oMadeDesc.m_pBody = &oBody;
        oMadeDesc.m_pUserActor = pMade;
        Physics::Actor* pMadeBody = nullptr;
        GameServices::Actor* pSecond = nullptr;
        // The deed captures by reference: pSecond is still null here and is set in the loop below,
        // before the slot runs. It fires while "Hit" is being handled, because that is the only
        // name with a code other than 0, and so before "Second" has had its turn.
        pGate->AddComponent(
            std::make_unique<DeedAction>(*pGate,
                                         [&]()
                                         {
                                             if (oCase.bDestroy)
                                             {
                                                 oLevel.DestroyActor(*pSecond);
                                             }
                                             else
                                             {
                                                 pMadeBody = Physics::PhysicsFactory::CreateActor(oMadeDesc);
                                             }
                                         }));
        oLevel.CatchUp(*pGate);
        for (const char* szBody : {"Hit", "Second", "Third"})
        {
            GameServices::Actor* pActor = oLevel.CreateActor(szBody, nullptr);
            auto* pRigidBody = static_cast<GameServices::RigidBody*>(
                pActor->AddComponent(std::make_unique<GameServices::RigidBody>(*pActor)));
            pRigidBody->m_vShapes.push_back(Physics::ShapeDesc());
            pRigidBody->m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
            pRigidBody->m_oBody.m_fMass = 10.0f;
            oLevel.CatchUp(*pActor);
            pSecond = std::string(szBody) == "Second" ? pActor : pSecond;
        }
        s_vLog.clear();
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_STEP, QelGameContext::GetInstance(), 1.0f / 60.0f);
        EXPECT_EQ(s_vLog, oCase.vExpected) << oCase.szName;
        // Set only in the "made" case. The body belongs to no component and has to go while
        // oPhysics still exists.
        if (pMadeBody)
        {
            Physics::PhysicsFactory::DestroyActor(pMadeBody);
        }
    }
}

TEST_F(TriggerBaseTest, ATriggerDrawsItsExtent)
{
    GameServices::Actor* pGate = m_oLevel.CreateActor("Gate", nullptr);
    pGate->SetPos({1.0f, 2.0f, 3.0f});
    pGate->SetScale({12.0f, 1.0f, 4.0f});
    NamingTrigger oTrigger(*pGate);
    // Drawing needs no running level and no attachment: the trigger is a local that was never
    // added to the gate.
    oTrigger.DrawGizmo(QelGameContext::GetInstance());
    ASSERT_EQ(GameServices::GizmoManager::GetBoxes().size(), 1u);
    // The scale is taken as half extents, so a scale of 12, 1, 4 draws a box 24 by 2 by 8 around
    // the actor's position.
    EXPECT_EQ(GameServices::GizmoManager::GetBoxes()[0].m_vHalfExtents, Math::Vector3(12.0f, 1.0f, 4.0f));
    EXPECT_EQ(GameServices::GizmoManager::GetBoxes()[0].m_oPose.GetTranslation(),
              Math::Vector3(1.0f, 2.0f, 3.0f));
}
