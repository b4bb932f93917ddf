/*
 * Checks references that hold an actor's id and find a component of a given type on that actor
 * when asked. The fixture registers the test components and keeps a level that a test can destroy
 * and build again. References are tried alone, read from a level file into a component's members,
 * and written through the property system. An id that leads nowhere yields null and no error.
 */
#include "Corvane/GameServices/ComponentRef.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using GameServices::ComponentRef;
using GameServices::ComponentRefVector;

namespace
{

// A component that refers to others as a level file gives them: one reference and a list.
class Referrer : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(Referrer, GameServices::Component);

public:
    explicit Referrer(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }

    // Typed references, which the member map below handles as plain entity properties.
    ComponentRef<TestPropertyBase> m_oTarget;
    ComponentRefVector<TestPropertyBase> m_oTargets;
};

// Ties the names used in a level file to the members. The map works with the base types
// EntityProperty and EntityPropertyVector, so the typed members have to behave correctly when
// written through those.
void Referrer::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Target", &Referrer::m_oTarget));
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("Targets", &Referrer::m_oTargets));
}

class ComponentRefTest : public Core::Testing::EngineFixture
{
protected:
    // The factory has to know Referrer by name before a level file that mentions it is loaded.
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterTestComponents();
        auto& oFactory = GameServices::ObjectFactory::GetInstance();
        oFactory.RegisterComponentIntern(new GameServices::ComponentCreator<Referrer>(), "Referrer");
    }

    // Makes an actor with the given id that carries the component the references look for.
    GameServices::Actor* AddTarget(const char* szName, std::uint32_t uUID)
    {
        GameServices::Actor* pActor = m_pLevel->CreateActor(szName, nullptr, uUID);
        GameServices::ObjectFactory::GetInstance().CreateComponent("TestPropertyBase", *pActor);
        return pActor;
    }

    // Held by pointer so that a test can destroy the level, and its actors with it, while a
    // reference lives on.
    std::unique_ptr<GameServices::Level> m_pLevel =
        std::make_unique<GameServices::Level>("DATA:/LEVELS/REF.CLM");
};

} // namespace

TEST_F(ComponentRefTest, AReferenceFindsTheComponentOfTheActorWithItsId)
{
    GameServices::Actor* pGate = AddTarget("Gate", 40);
    ComponentRef<TestPropertyBase> oRef(40);
    EXPECT_EQ(oRef.Get(), pGate->GetComponent<TestPropertyBase>());
    // A repeated Get must give the same component as the first.
    EXPECT_EQ(oRef.Get(), oRef.Get());

    // No actor of the id, an actor without the component, or no id at all: no component.
    EXPECT_EQ(ComponentRef<TestPropertyBase>(41).Get(), nullptr);
    m_pLevel->CreateActor("Empty", nullptr, 42);
    EXPECT_EQ(ComponentRef<TestPropertyBase>(42).Get(), nullptr);
    EXPECT_EQ(ComponentRef<TestPropertyBase>().Get(), nullptr);

    // A new id is looked up at the next Get.
    GameServices::Actor* pOther = AddTarget("Other", 43);
    // The reference has already found the component of actor 40, so the new id must replace that
    // earlier result too.
    oRef.SetUID(43);
    oRef.Update();
    EXPECT_EQ(oRef.Get(), pOther->GetComponent<TestPropertyBase>());
}

// The reference never hands out a destroyed component: it finds the one that now carries the id, or none.
TEST_F(ComponentRefTest, ADestroyedComponentReadsAsNone)
{
    AddTarget("Gate", 40);
    ComponentRef<TestPropertyBase> oRef(40);
    ASSERT_NE(oRef.Get(), nullptr);
    // Destroys the actor and its component while the reference still holds id 40.
    m_pLevel.reset();
    EXPECT_EQ(oRef.Get(), nullptr);

    m_pLevel = std::make_unique<GameServices::Level>("DATA:/LEVELS/REF.CLM");
    GameServices::Actor* pReplacement = AddTarget("Gate", 40);
    EXPECT_EQ(oRef.Get(), pReplacement->GetComponent<TestPropertyBase>());
}

TEST_F(ComponentRefTest, LevelFilesGiveTypedReferencesAndLists)
{
    m_oData.WriteFile("Levels/Ref.clm", R"(
Actors = {
  { Name = "A", UID = 5, Components = { { Class = "TestPropertyBase" } } },
  { Name = "B", UID = 6, Components = { { Class = "TestPropertyBase" } } },
  { Name = "Holder", UID = 7,
    Components = { { Class = "Referrer", Properties = { ["Target"] = 6, ["Targets"] = {6, 9, 5} } } } },
}
)");
    // The holder's list names 6, 9 and 5. No actor has id 9, yet the entry keeps its place: the
    // list has three references and the middle one gives null.
    ASSERT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/REF.CLM", *m_pLevel), 0);
    const GameServices::Actor& oA = *m_pLevel->GetRootActors()[0];
    const GameServices::Actor& oB = *m_pLevel->GetRootActors()[1];
    Referrer* pHolder = m_pLevel->GetRootActors()[2]->GetComponent<Referrer>();
    ASSERT_NE(pHolder, nullptr);
    EXPECT_EQ(pHolder->m_oTarget.Get(), oB.GetComponent<TestPropertyBase>());
    ASSERT_EQ(pHolder->m_oTargets.GetCount(), 3u);
    EXPECT_EQ(pHolder->m_oTargets.Get(0), oB.GetComponent<TestPropertyBase>());
    EXPECT_EQ(pHolder->m_oTargets.Get(1), nullptr);
    EXPECT_EQ(pHolder->m_oTargets.Get(2), oA.GetComponent<TestPropertyBase>());
    // A list written through the property keeps its own kind of references.
    Core::EntityPropertyVector oPlain;
    oPlain.Add(new Core::EntityProperty(5));
    // The value assigned is a list of plain properties. Afterwards Get(0) still finds a component,
    // so the entries were turned into typed references and not taken over as they were.
    Core::Testing::FindProperty<Core::EntityPropertyVector>(*pHolder, "Targets")->SetValue(pHolder, oPlain);
    ASSERT_EQ(pHolder->m_oTargets.GetCount(), 1u);
    EXPECT_EQ(pHolder->m_oTargets.Get(0), oA.GetComponent<TestPropertyBase>());
    // A plain link added by hand is no reference of the list's kind.
    ComponentRefVector<TestPropertyBase> oList;
    oList.Add(new Core::EntityProperty(5));
    // Actor 5 exists and carries the component, so the null comes from the kind of the entry and
    // not from its id.
    EXPECT_EQ(oList.Get(0), nullptr);
}

TEST_F(ComponentRefTest, TheEditorIsOfferedTheActorsThatCarryTheKind)
{
    AddTarget("Gate1", 0);
    m_pLevel->CreateActor("Sky", nullptr);
    AddTarget("Gate2", 0);
    // Sky has no such component and is left out. The names come in the order the actors were made.
    EXPECT_EQ(ComponentRef<TestPropertyBase>::ListCandidates(),
              (std::vector<Core::StringId>{"Gate1", "Gate2"}));
}
