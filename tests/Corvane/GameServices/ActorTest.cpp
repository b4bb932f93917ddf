/*
 * Builds small actor trees in a level and checks what a change to one actor does to the rest of
 * the tree: scene nodes, world transforms and scales, events, and component look-ups. The tests
 * make actors through the level, hold plain pointers to them, change a local value or the set of
 * components, and compare what the actor or its scene node then returns. The look-up and world
 * matrix tests read a value before they change what it depends on, because an answer kept from
 * that first read is what could go wrong. Events are observed through one listener that writes
 * down who received them.
 */
#include "Corvane/GameServices/Actor.h"

#include "Corvane/Game/Event.h"
#include "Corvane/Game/EventDef.h"
#include "Corvane/Game/EventListener.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/SoundListener3D.h"
#include "Corvane/GameServices/TriggerVolume.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Math/Angles.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;
using Corvane::Math::Test::IsNear;

namespace
{

// Events of this definition get two integers in the tests: argument 0, which the log writes down,
// and argument 1, which is set but not logged.
const Game::EventDef s_oBump("Bump", "ii");

// Writes "<actor>:<first argument>" for every event it is told.
class EventLog : public Game::EventListener
{
public:
    // The actor passed in is the one the event has reached, not the one it was sent to: a bump
    // with 3 sent to Wheel and passed on to Hub gives "Wheel:3" and then "Hub:3".
    void OnEvent(GameServices::Actor& oActor, const Game::Event& oEvent) override
    {
        m_vEntries.push_back(oActor.GetName().GetString() + ":" + std::to_string(oEvent.GetInt(0)));
    }
    // Entries pile up in order of delivery, so comparing the whole list also catches a wrong order
    // or a second delivery. It has to be cleared between sends.
    std::vector<std::string> m_vEntries;
};

// GoogleTest constructs the fixture anew for each test, so actors made in one test are not in the
// level of the next.
class ActorTest : public testing::Test
{
protected:
    GameServices::Level m_oLevel{"DATA:/LEVELS/TEST.CLM"};
};

} // namespace

TEST_F(ActorTest, SceneNodesMirrorTheActorsAndCarryTheirMeshes)
{
    // A null parent makes a root actor, whose node hangs directly below the scene root. Wheel's
    // node has to hang below Truck's instead.
    GameServices::Actor* pTruck = m_oLevel.CreateActor("Truck", nullptr);
    GameServices::Actor* pWheel = m_oLevel.CreateActor("Wheel", pTruck);
    EXPECT_EQ(pTruck->GetNode()->GetParent(), m_oLevel.GetSceneRoot());
    EXPECT_EQ(pWheel->GetNode()->GetParent(), pTruck->GetNode());
    EXPECT_EQ(pWheel->GetNode()->GetName(), Core::StringId("Wheel"));

    // The actor takes over the component through the unique_ptr and hands back a base pointer. The
    // cast down is valid because the object made here is a Mesh.
    auto* pMesh =
        static_cast<GameServices::Mesh*>(pTruck->AddComponent(std::make_unique<GameServices::Mesh>(*pTruck)));
    EXPECT_EQ(pMesh->GetNode(), nullptr);
    // This strong pointer keeps the model alive after the mesh lets go of it, so that its parent
    // can still be read at the end of the test.
    Core::StrongPtr<Graphics::GraphNode> pModel(new Graphics::GraphNode());
    pMesh->SetNode(pModel);
    EXPECT_EQ(pModel->GetParent(), pTruck->GetNode());

    // The quarter turn about Z takes the wheel's local (1, 0, 0) to (0, 1, 0), and the truck's
    // position makes that (10, 1, 0). The model has no offset of its own and lands on the truck.
    // Both are read from the scene nodes, so the actor's values must have been passed on to them.
    pTruck->SetPos({10.0f, 0.0f, 0.0f});
    pTruck->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, Math::PI / 2.0f));
    pWheel->SetPos({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(IsNear(pWheel->GetNode()->GetWorldMatrix().GetTranslation(), {10.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(IsNear(pModel->GetWorldMatrix().GetTranslation(), {10.0f, 0.0f, 0.0f}));

    // The wheel's parent is moved and turned, so the world position has to be converted to a local
    // one: (0, 0, 5) less (10, 0, 0), turned back a quarter, is (0, 10, 5).
    pWheel->SetWorldPos({0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(IsNear(pWheel->GetNode()->GetWorldMatrix().GetTranslation(), {0.0f, 0.0f, 5.0f}));

    pMesh->SetNode(nullptr);
    EXPECT_EQ(pModel->GetParent(), nullptr);
}

TEST_F(ActorTest, ImmediateEventsReachTheListenersTheSenderAsksFor)
{
    GameServices::Actor* pTruck = m_oLevel.CreateActor("Truck", nullptr);
    GameServices::Actor* pWheel = m_oLevel.CreateActor("Wheel", pTruck);
    GameServices::Actor* pHub = m_oLevel.CreateActor("Hub", pWheel);
    EventLog oLog;
    // One log listens at all three actors, which makes the order between actors visible.
    pTruck->AddEventListener(&oLog);
    pWheel->AddEventListener(&oLog);
    pHub->AddEventListener(&oLog);
    Game::Event oEvent(s_oBump);
    oEvent.SetInt(0, 3);
    oEvent.SetInt(1, 1);
    struct Case
    {
        GameServices::Actor* pTarget;
        bool bToChildren;
        bool bToParents;
        std::vector<std::string> vExpected;
    };
    // The target hears the event first. Children then follow from the top down, parents from the
    // nearest up to the root.
    const Case aCases[] = {
        {pWheel, false, false, {"Wheel:3"}},
        {pWheel, true, false, {"Wheel:3", "Hub:3"}},
        {pHub, false, true, {"Hub:3", "Wheel:3", "Truck:3"}},
        {pTruck, true, false, {"Truck:3", "Wheel:3", "Hub:3"}},
    };
    for (const Case& oCase : aCases)
    {
        oLog.m_vEntries.clear();
        oCase.pTarget->SendImmediateEvent(oEvent, oCase.bToChildren, oCase.bToParents);
        EXPECT_EQ(oLog.m_vEntries, oCase.vExpected);
    }
    // The second call removes a listener that is no longer registered and must change nothing.
    // Wheel is then silent, but the event still passes through it in both directions, children
    // before parents.
    pWheel->RemoveEventListener(&oLog);
    pWheel->RemoveEventListener(&oLog);
    oLog.m_vEntries.clear();
    pWheel->SendImmediateEvent(oEvent, true, true);
    EXPECT_EQ(oLog.m_vEntries, (std::vector<std::string>{"Hub:3", "Truck:3"}));
}

TEST_F(ActorTest, ActorsTakePartInSettingsUnlessExcluded)
{
    GameServices::Actor* pTruck = m_oLevel.CreateActor("Truck", nullptr);
    EXPECT_FALSE(pTruck->IsExcludedFromSettings());
    pTruck->SetExcludedFromSettings(true);
    EXPECT_TRUE(pTruck->IsExcludedFromSettings());
}

// The scale sizes the actor's own geometry: it multiplies down the tree and moves no child.
TEST_F(ActorTest, AScaleSizesTheActorAndItsChildrenButPlacesNothing)
{
    GameServices::Actor* pGroup = m_oLevel.CreateActor("Gates", nullptr);
    GameServices::Actor* pGate = m_oLevel.CreateActor("Gate", pGroup);
    pGate->SetPos({0.0f, 10.0f, 0.0f});
    // Neither actor has been given a scale yet, so the product down the tree is one on each axis.
    EXPECT_EQ(pGate->GetWorldScale(), Math::Vector3(1.0f, 1.0f, 1.0f));
    pGroup->SetScale({2.0f, 1.0f, 0.5f});
    pGate->SetScale({6.0f, 1.0f, 8.0f});
    // Multiplied axis by axis: 2 * 6 = 12, 1 * 1 = 1, 0.5 * 8 = 4. These floats are exact, so
    // plain equality holds.
    EXPECT_EQ(pGate->GetWorldScale(), Math::Vector3(12.0f, 1.0f, 4.0f));
    EXPECT_TRUE(IsNear(pGate->GetWorldPos(), {0.0f, 10.0f, 0.0f}));
}

// A world matrix, its inverse or rotation read once is not read again stale: moving or turning any actor
// above, or the actor itself, shows at the next read, exactly as the product of the local matrices
// (rotations) down the tree and that product's inverse, whichever was read last.
TEST_F(ActorTest, AWorldMatrixFollowsEveryMoveAboveIt)
{
    GameServices::Actor* pTruck = m_oLevel.CreateActor("Truck", nullptr);
    GameServices::Actor* pAxle = m_oLevel.CreateActor("Axle", pTruck);
    GameServices::Actor* pWheel = m_oLevel.CreateActor("Wheel", pAxle);
    // Compares for equality and not nearness: a kept matrix has to be the very product a fresh
    // computation gives, down to the last bit.
    const auto ExpectSameMatrix = [](const Math::Matrix34& oActual, const Math::Matrix34& oExpected)
    {
        for (int iRow = 0; iRow < 3; ++iRow)
        {
            for (int iColumn = 0; iColumn < 4; ++iColumn)
            {
                EXPECT_EQ(oActual.m[iRow][iColumn], oExpected.m[iRow][iColumn]) << iRow << "," << iColumn;
            }
        }
    };
    // Builds the expected values from the local ones, so they owe nothing to a kept world value.
    // The grouping (truck * axle) * wheel matters, since another grouping may round differently.
    // Reading all these values also leaves them freshly read, which is what makes the next move a
    // test for stale ones.
    const auto ExpectComposed = [&]()
    {
        const Math::Matrix34 oAxle = pTruck->GetLocalMatrix() * pAxle->GetLocalMatrix();
        const Math::Matrix34 oExpected = oAxle * pWheel->GetLocalMatrix();
        ExpectSameMatrix(pWheel->GetWorldMatrix(), oExpected);
        ExpectSameMatrix(pWheel->GetWorldMatrixInverse(), oExpected.GetInverse());
        ExpectSameMatrix(pAxle->GetWorldMatrixInverse(), oAxle.GetInverse());
        const Math::Quaternion qExpected =
            pTruck->GetQuaternion() * pAxle->GetQuaternion() * pWheel->GetQuaternion();
        const Math::Quaternion qWorld = pWheel->GetWorldQuaternion();
        EXPECT_EQ(qWorld.x, qExpected.x);
        EXPECT_EQ(qWorld.y, qExpected.y);
        EXPECT_EQ(qWorld.z, qExpected.z);
        EXPECT_EQ(qWorld.w, qExpected.w);
    };
    // The moves go through leaf, root and middle of the chain in turn, with a full read after
    // each.
    pWheel->SetPos({1.0f, 0.0f, 0.0f});
    ExpectComposed();
    pTruck->SetPos({10.0f, 0.0f, 0.0f});
    ExpectComposed();
    pAxle->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, Math::PI / 2.0f));
    ExpectComposed();
    EXPECT_TRUE(IsNear(pWheel->GetWorldPos(), {10.0f, 1.0f, 0.0f}));
    // Makes the axle's matrix the last one read before its parent turns, so the wheel has to
    // notice a change two levels up.
    pAxle->GetWorldMatrix();
    pTruck->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_X, 0.3f));
    ExpectComposed();
    pWheel->SetWorldPos({0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(IsNear(pWheel->GetWorldPos(), {0.0f, 0.0f, 5.0f}));
    pWheel->SetPos({0.0f, 1.0f, 0.0f});
    // Reads the rotation alone after a move. That must not make the position part of the matrix
    // count as up to date as well.
    pWheel->GetWorldQuaternion();
    pTruck->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Y, -0.4f));
    ExpectComposed();

    // An actor added below a parent that has already been read must start from that parent's
    // current matrix.
    GameServices::Actor* pSpare = m_oLevel.CreateActor("Spare", pWheel);
    pSpare->SetPos({0.0f, 2.0f, 0.0f});
    EXPECT_TRUE(IsNear(pSpare->GetWorldPos(), pWheel->GetWorldMatrix().TransformPoint({0.0f, 2.0f, 0.0f})));
}

// A component asked for once is asked for again after the components change: an answer is never stale.
TEST_F(ActorTest, AComponentLookUpFollowsTheComponentsAddedAndRemoved)
{
    GameServices::Actor* pTruck = m_oLevel.CreateActor("Truck", nullptr);
    // Asks before there is a component, so that a remembered "none" would show once the mesh is
    // added.
    EXPECT_EQ(pTruck->GetComponent<GameServices::Mesh>(), nullptr);
    GameServices::Component* pFirst = pTruck->AddComponent(std::make_unique<GameServices::Mesh>(*pTruck));
    EXPECT_EQ(pTruck->GetComponent<GameServices::Mesh>(), pFirst);
    // A component also answers for its base classes.
    EXPECT_EQ(pTruck->GetComponent<GameServices::Component>(), pFirst);
    GameServices::Component* pSecond = pTruck->AddComponent(std::make_unique<GameServices::Mesh>(*pTruck));
    // Of two components of one type the first added answers, and the second takes over once the
    // first is removed.
    EXPECT_EQ(pTruck->GetComponent<GameServices::Mesh>(), pFirst);
    pTruck->RemoveComponent(pFirst);
    EXPECT_EQ(pTruck->GetComponent<GameServices::Mesh>(), pSecond);
    pTruck->RemoveComponent(pSecond);
    EXPECT_EQ(pTruck->GetComponent<GameServices::Component>(), nullptr);
}

// Answers asked for often move up the actor's list of answers: whatever the order of the questions, each
// type keeps getting its own component.
TEST_F(ActorTest, AComponentLookUpAnswersEveryTypeWhateverTheOrderOfTheQuestions)
{
    GameServices::Actor* pTruck = m_oLevel.CreateActor("Truck", nullptr);
    GameServices::Component* pMesh = pTruck->AddComponent(std::make_unique<GameServices::Mesh>(*pTruck));
    GameServices::Component* pTrigger =
        pTruck->AddComponent(std::make_unique<GameServices::TriggerVolume>(*pTruck));
    GameServices::Component* pListener =
        pTruck->AddComponent(std::make_unique<GameServices::SoundListener3D>(*pTruck));
    // GetComponent takes its type as a template argument, fixed at compile time. The switch lets a
    // loop choose the type by number.
    const auto Ask = [pTruck](int iType) -> GameServices::Component*
    {
        switch (iType)
        {
        case 0:
            return pTruck->GetComponent<GameServices::Mesh>();
        case 1:
            return pTruck->GetComponent<GameServices::TriggerVolume>();
        case 2:
            return pTruck->GetComponent<GameServices::SoundListener3D>();
        default:
            return pTruck->GetComponent<GameServices::TriggerBase>();
        }
    };
    // Indexed by the numbers Ask takes. The trigger stands twice because TriggerVolume also
    // answers for TriggerBase, which is question 3.
    const GameServices::Component* aExpected[] = {pMesh, pTrigger, pListener, pTrigger};
    // Runs of one number mixed with jumps make different answers the most wanted in turn, and each
    // one is checked along the way.
    for (const int iType : {0, 1, 2, 3, 3, 3, 2, 2, 0, 1, 3, 0, 0, 0, 2, 1, 1, 3})
    {
        EXPECT_EQ(Ask(iType), aExpected[iType]) << iType;
    }
}
