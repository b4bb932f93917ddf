/*
 * Checks how property maps are built per class, linked through the type records of their
 * ancestors, and used to read, write and copy fields. Registration starts from a component: each
 * override in the local family calls its parent's first and then builds its own map. The maps hang
 * on static records, so they outlast the component that caused them and are shared by the tests of
 * one process. Lookups then start from a record and reach the ancestors' maps as well.
 */
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

// A three-class family that records the order in which the classes' maps are built.
std::vector<std::string> s_oBuiltMaps;

// Root of the local family. The classes below repeat its pattern: a static record that names the
// parent's record, a virtual accessor for the dynamic type, a map builder and a registration
// override.
class RootPart : public GameServices::Component
{
public:
    explicit RootPart(GameServices::Actor& oOwner) : Component(oOwner) {}
    const Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    static const Core::TYPE_INFO* GetStaticTypeInfo()
    {
        // Built on the first call and kept at one address, so the map attached to it is found
        // again by later calls. The initializer asks for the parent's record, which therefore
        // exists before this one.
        static const Core::TYPE_INFO s_oRecord("RootPart", Component::GetStaticTypeInfo(), nullptr, 0);
        return &s_oRecord;
    }
    static void BuildMemberMap()
    {
        // A null result means the record already has its map. Logging and adding inside the branch
        // keeps both to one time per class, however many components register.
        if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
        {
            s_oBuiltMaps.push_back("RootPart");
            pMap->Add(new Core::FieldMember<float>("Root value", &RootPart::m_fRoot));
        }
    }
    void RegisterMyStaticMember() override
    {
        // The parent's registration must come first: with the two calls swapped, the log would
        // name the derived class before its base.
        Component::RegisterMyStaticMember();
        BuildMemberMap();
    }

    float m_fRoot = 0.0f;
};

class MiddlePart : public RootPart
{
public:
    using RootPart::RootPart;
    const Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    static const Core::TYPE_INFO* GetStaticTypeInfo()
    {
        static const Core::TYPE_INFO s_oRecord("MiddlePart", RootPart::GetStaticTypeInfo(), nullptr, 0);
        return &s_oRecord;
    }
    static void BuildMemberMap()
    {
        if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
        {
            s_oBuiltMaps.push_back("MiddlePart");
            // Only the class's own field goes in. "Root value" stays in RootPart's map and is
            // reached through the parent record.
            pMap->Add(new Core::FieldMember<int>("Middle value", &MiddlePart::m_iMiddle));
        }
    }
    void RegisterMyStaticMember() override
    {
        RootPart::RegisterMyStaticMember();
        BuildMemberMap();
    }

    int m_iMiddle = 0;
};

// Declares no property of its own.
class LeafPart : public MiddlePart
{
public:
    using MiddlePart::MiddlePart;
    const Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    static const Core::TYPE_INFO* GetStaticTypeInfo()
    {
        static const Core::TYPE_INFO s_oRecord("LeafPart", MiddlePart::GetStaticTypeInfo(), nullptr, 0);
        return &s_oRecord;
    }
    static void BuildMemberMap()
    {
        // Attaching is enough here: the class ends up with a map of zero members, which differs
        // from having no map.
        if (Core::MemberMap::AttachNew(GetStaticTypeInfo()))
        {
            s_oBuiltMaps.push_back("LeafPart");
        }
    }
    void RegisterMyStaticMember() override
    {
        MiddlePart::RegisterMyStaticMember();
        BuildMemberMap();
    }
};

class MemberMapTest : public testing::Test
{
protected:
    // Registers up front because the tests look members up in the static maps at once. The actor
    // is declared before the component, so it is constructed by the time the component takes it as
    // owner.
    MemberMapTest() : m_oActor("Owner", 1, nullptr), m_oComponent(m_oActor)
    {
        m_oComponent.RegisterMyStaticMember();
    }

    GameServices::Actor m_oActor;
    TestPropertyDerived m_oComponent;
};

} // namespace

TEST_F(MemberMapTest, RecordsKnowTheirAncestors)
{
    const Core::TYPE_INFO* pDerived = TestPropertyDerived::GetStaticTypeInfo();
    EXPECT_STREQ(pDerived->GetTypeName(), "TestPropertyDerived");
    EXPECT_TRUE(pDerived->IsKindOf(TestPropertyBase::GetStaticTypeInfo()));
    EXPECT_TRUE(pDerived->IsKindOf(GameServices::Component::GetStaticTypeInfo()));
    EXPECT_FALSE(TestPropertyBase::GetStaticTypeInfo()->IsKindOf(pDerived));
}

TEST_F(MemberMapTest, EachClassKeepsOnlyItsOwnPropertiesButFindsItsAncestors)
{
    const Core::TYPE_INFO* pDerived = TestPropertyDerived::GetStaticTypeInfo();
    // Four of the six names collected below are the class's own. "Speed" is not among the four, so
    // only the search through the hierarchy finds it.
    EXPECT_EQ(pDerived->GetMemberMap()->GetCount(), 4u);
    EXPECT_EQ(pDerived->GetMemberMap()->Find("Speed"), nullptr);
    EXPECT_NE(Core::MemberMap::FindInHierarchy(pDerived, "Speed"), nullptr);
    std::vector<std::string> oNames;
    for (Core::MemberTraitsInterface* pMember : Core::MemberMap::CollectHierarchy(pDerived))
    {
        oNames.push_back(pMember->GetName().GetString());
    }
    EXPECT_EQ(oNames,
              (std::vector<std::string>{"Speed", "Count", "Enabled", "Label text", "Offset", "Tint"}));
}

TEST_F(MemberMapTest, RegisteringAgainChangesNothing)
{
    // The pointer is kept from before the second registration, so a map replaced by an equal new
    // one would also fail the test.
    const Core::MemberMap* pMap = TestPropertyDerived::GetStaticTypeInfo()->GetMemberMap();
    m_oComponent.RegisterMyStaticMember();
    EXPECT_EQ(TestPropertyDerived::GetStaticTypeInfo()->GetMemberMap(), pMap);
    EXPECT_EQ(pMap->GetCount(), 4u);
}

TEST_F(MemberMapTest, AWriteStoresThenReportsTheName)
{
    // The search returns the untyped interface. The cast succeeds only if the member's value type
    // is float, and it opens the typed SetValue and GetValue.
    auto* pSpeed = dynamic_cast<Core::MemberTraits<float>*>(
        Core::MemberMap::FindInHierarchy(m_oComponent.GetTypeInfo(), "Speed"));
    ASSERT_NE(pSpeed, nullptr);
    pSpeed->SetValue(&m_oComponent, 7.25f);
    EXPECT_EQ(m_oComponent.m_fSpeed, 7.25f);
    EXPECT_EQ(pSpeed->GetValue(&m_oComponent), 7.25f);
    EXPECT_EQ(pSpeed->GetAddress(&m_oComponent), &m_oComponent.m_fSpeed);
    EXPECT_EQ(m_oComponent.m_oModified, (std::vector<std::string>{"Speed"}));
}

TEST_F(MemberMapTest, CopyTakesTheSourceValue)
{
    // Not registered itself: the member found below belongs to the class, so the fixture's
    // registration serves this instance too.
    TestPropertyDerived oOther(m_oActor);
    oOther.m_sLabel = "copied";
    Core::MemberTraitsInterface* pLabel =
        Core::MemberMap::FindInHierarchy(m_oComponent.GetTypeInfo(), "Label text");
    // The target comes first and the source second, so the label goes from oOther to m_oComponent.
    EXPECT_TRUE(pLabel->Copy(&m_oComponent, &oOther, pLabel));
    EXPECT_EQ(m_oComponent.m_sLabel, "copied");
}

TEST(MemberMapRegistrationTest, AncestorsAreRegisteredFirstAndOnce)
{
    GameServices::Actor oActor("Owner", 1, nullptr);
    LeafPart oLeaf(oActor);
    oLeaf.RegisterMyStaticMember();
    // The log is never cleared. If the other registration test ran first, it already holds these
    // three names in this order, and registering here adds nothing.
    EXPECT_EQ(s_oBuiltMaps, (std::vector<std::string>{"RootPart", "MiddlePart", "LeafPart"}));
    LeafPart oSecond(oActor);
    oSecond.RegisterMyStaticMember();
    MiddlePart oMiddle(oActor);
    oMiddle.RegisterMyStaticMember();
    // Registering a second leaf and then a middle part finds the maps in place, so the log stays
    // at three.
    EXPECT_EQ(s_oBuiltMaps.size(), 3u);
    EXPECT_EQ(RootPart::GetStaticTypeInfo()->GetMemberMap()->GetCount(), 1u);
}

TEST(MemberMapRegistrationTest, AnEmptyOwnMapStillShowsTheAncestorsProperties)
{
    GameServices::Actor oActor("Owner", 1, nullptr);
    LeafPart oLeaf(oActor);
    oLeaf.RegisterMyStaticMember();
    ASSERT_NE(LeafPart::GetStaticTypeInfo()->GetMemberMap(), nullptr);
    EXPECT_EQ(LeafPart::GetStaticTypeInfo()->GetMemberMap()->GetCount(), 0u);
    std::vector<std::string> oNames;
    for (Core::MemberTraitsInterface* pMember : Core::MemberMap::CollectHierarchy(oLeaf.GetTypeInfo()))
    {
        oNames.push_back(pMember->GetName().GetString());
    }
    // Ancestors come first, and the leaf's empty map adds no name and does not stop the walk.
    EXPECT_EQ(oNames, (std::vector<std::string>{"Root value", "Middle value"}));
    auto* pMiddle = dynamic_cast<Core::MemberTraits<int>*>(
        Core::MemberMap::FindInHierarchy(oLeaf.GetTypeInfo(), "Middle value"));
    ASSERT_NE(pMiddle, nullptr);
    pMiddle->SetValue(&oLeaf, 9);
    EXPECT_EQ(oLeaf.m_iMiddle, 9);
}
