/*
 * Checks how member descriptors copy and write fields of components: links, resources, lists of
 * both and plain numbers. A descriptor is given the objects and finds its field in them; it is
 * looked up by name in the type information of TestAllKinds, or built by hand for LinkHolder. Two
 * components of one actor act as source and destination. After a copy or write the tests compare
 * paths, resources, reference counts and the logged modification calls, which shows what is shared
 * and what is loaded anew.
 */
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

// A typed link: counts the updates it is told about.
class CountingLink : public Core::EntityProperty
{
public:
    void Update() override { ++m_iUpdates; }
    int m_iUpdates = 0;
};

class LinkHolder : public GameServices::Component
{
public:
    explicit LinkHolder(GameServices::Actor& oOwner) : Component(oOwner) {}
    // Logs the names in the order they come, so a test can tell which writes were reported and how
    // often.
    int OnPropertyModified(Core::StringId oName) override
    {
        m_oModified.push_back(oName.GetString());
        return 0;
    }

    CountingLink m_oTarget;
    std::vector<std::string> m_oModified;
};

class FieldMemberTest : public testing::Test
{
protected:
    FieldMemberTest() : m_oActor("Owner", 1, nullptr), m_oSource(m_oActor), m_oDestination(m_oActor)
    {
        // Must run before Find is used. It is called on one component only, but the lookup goes by
        // type and so serves the destination too.
        m_oSource.RegisterMyStaticMember();
    }

    Core::MemberTraitsInterface* Find(const char* szName) const
    {
        return Core::MemberMap::FindInHierarchy(TestAllKinds::GetStaticTypeInfo(), szName);
    }

    // Must stay declared ahead of the components: members are built in this order, and both
    // constructors take the actor.
    GameServices::Actor m_oActor;
    TestAllKinds m_oSource;
    TestAllKinds m_oDestination;
};

} // namespace

TEST_F(FieldMemberTest, ALinkCopiesTheIdIntoTheDestinationsOwnLinkAndUpdatesIt)
{
    // The descriptor knows the field as the base type EntityProperty, though it is a CountingLink.
    // The update count can therefore rise only through a virtual call on the link that sits in the
    // destination.
    const Core::FieldMember<Core::EntityProperty> oMember("Target", &LinkHolder::m_oTarget);
    LinkHolder oSource(m_oActor);
    LinkHolder oDestination(m_oActor);
    oSource.m_oTarget.SetUID(42);
    EXPECT_TRUE(oMember.Copy(&oDestination, &oSource, &oMember));
    EXPECT_EQ(oDestination.m_oTarget.GetUID(), 42u);
    EXPECT_EQ(oDestination.m_oTarget.m_iUpdates, 1);
    EXPECT_EQ(oSource.m_oTarget.m_iUpdates, 0);

    // A write takes the new link the same way, then reports the property.
    EXPECT_EQ(oMember.SetValue(&oDestination, Core::EntityProperty(7)), 0);
    EXPECT_EQ(oDestination.m_oTarget.GetUID(), 7u);
    EXPECT_EQ(oDestination.m_oTarget.m_iUpdates, 2);
    // A single entry, because the write reports the property and the copy before it did not.
    EXPECT_EQ(oDestination.m_oModified, (std::vector<std::string>{"Target"}));
}

TEST_F(FieldMemberTest, AResourceCopiesItsPathOnly)
{
    ASSERT_TRUE(m_oSource.m_oMap.Load("DATA:/TEXTURES/SKY.CTX"));
    ASSERT_TRUE(m_oDestination.m_oMap.Load("DATA:/TEXTURES/OLD.CTX"));
    ASSERT_TRUE(m_oSource.m_oMusic.Load("DATA:/SOUNDS/RACE.OGG"));
    // Taken while both SKY and OLD are loaded. The copy loads a second SKY and drops OLD, so the
    // count ends where it began.
    const int iLiveBefore = Graphics::BaseTexture::GetLiveCount();
    EXPECT_TRUE(Find("Map")->Copy(&m_oDestination, &m_oSource, Find("Map")));
    EXPECT_TRUE(Find("Music")->Copy(&m_oDestination, &m_oSource, Find("Music")));

    EXPECT_EQ(m_oDestination.m_oMap.GetPath().GetString(), "DATA:/TEXTURES/SKY.CTX");
    ASSERT_TRUE(m_oDestination.m_oMap.GetResource());
    // The path is the same but the texture is another object, which is also why the source's
    // reference count stays at 1.
    EXPECT_NE(m_oDestination.m_oMap.GetResource(), m_oSource.m_oMap.GetResource());
    EXPECT_EQ(m_oDestination.m_oMap.GetResource()->GetResource()->GetPath().GetString(),
              "DATA:/TEXTURES/SKY.CTX");
    EXPECT_EQ(m_oSource.m_oMap.GetResource()->GetRefCount(), 1);
    // The destination's old texture was released when it loaded its own.
    EXPECT_EQ(Graphics::BaseTexture::GetLiveCount(), iLiveBefore);
    EXPECT_EQ(m_oDestination.m_oMusic.GetPath().GetString(), "DATA:/SOUNDS/RACE.OGG");
    // Music differs from the texture above: both sides end up with the same resource value.
    EXPECT_EQ(m_oDestination.m_oMusic.GetResource(), m_oSource.m_oMusic.GetResource());
    // Copying changes the fields without reporting a modification, unlike SetValue.
    EXPECT_TRUE(m_oDestination.m_oCalls.empty());
}

TEST_F(FieldMemberTest, AListOfResourcesCopiesThePathsAndLoadsItsOwnResources)
{
    m_oSource.m_vMaterials.resize(2);
    ASSERT_TRUE(m_oSource.m_vMaterials[0].Load("DATA:/MATERIALS/RED.CMT"));
    ASSERT_TRUE(m_oSource.m_vMaterials[1].Load("DATA:/MATERIALS/BLUE.CMT"));
    EXPECT_TRUE(Find("Materials")->Copy(&m_oDestination, &m_oSource, Find("Materials")));
    ASSERT_EQ(m_oDestination.m_vMaterials.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(m_oDestination.m_vMaterials[i].GetPath().GetString(),
                  m_oSource.m_vMaterials[i].GetPath().GetString());
        ASSERT_TRUE(m_oDestination.m_vMaterials[i].GetResource());
        // The materials are loaded again from the copied paths and not shared, so each one in the
        // source keeps its single reference.
        EXPECT_NE(m_oDestination.m_vMaterials[i].GetResource(), m_oSource.m_vMaterials[i].GetResource());
        EXPECT_EQ(m_oSource.m_vMaterials[i].GetResource()->GetRefCount(), 1);
    }
}

TEST_F(FieldMemberTest, AListOfLinksIsNeverCopied)
{
    m_oSource.m_oLinks.Rebuild({3, 4});
    m_oDestination.m_oLinks.Rebuild({9});
    // Refused as a whole: neither 3 nor 4 comes over, and the destination keeps its link 9.
    EXPECT_FALSE(Find("Links")->Copy(&m_oDestination, &m_oSource, Find("Links")));
    ASSERT_EQ(m_oDestination.m_oLinks.GetCount(), 1u);
    EXPECT_EQ(m_oDestination.m_oLinks.GetLink(0)->GetUID(), 9u);
}

TEST_F(FieldMemberTest, CopyingFromADescriptorOfAnotherKindIsRefused)
{
    m_oSource.m_fNumber = 8.0f;
    // The source descriptor is for a float and the target for an integer. The 8.0 is not
    // converted, and the integer keeps the 3 it started with.
    EXPECT_FALSE(Find("Integer")->Copy(&m_oDestination, &m_oSource, Find("Number")));
    EXPECT_EQ(m_oDestination.m_iInteger, 3);
}

TEST_F(FieldMemberTest, WritingATextureTakesAReferenceAndReleasesTheOldOne)
{
    // Reading and writing values needs the typed interface, so the descriptor found by name is
    // cast down; the cast gives null if "Map" holds another type.
    auto* pMap = dynamic_cast<Core::MemberTraits<Graphics::TextureResource>*>(Find("Map"));
    ASSERT_NE(pMap, nullptr);
    ASSERT_TRUE(m_oDestination.m_oMap.Load("DATA:/TEXTURES/OLD.CTX"));
    const int iLiveWithOld = Graphics::BaseTexture::GetLiveCount();
    {
        Graphics::TextureResource oNew;
        ASSERT_TRUE(oNew.Load("DATA:/TEXTURES/NEW.CTX"));
        EXPECT_EQ(pMap->SetValue(&m_oDestination, oNew), 0);
        // One reference belongs to oNew, the other to the destination's field.
        EXPECT_EQ(oNew.GetResource()->GetRefCount(), 2);
        // NEW came and OLD went, so the number of live textures is the same as before.
        EXPECT_EQ(Graphics::BaseTexture::GetLiveCount(), iLiveWithOld);
        // A read comes back with its own reference.
        const Graphics::TextureResource oRead = pMap->GetValue(&m_oDestination);
        EXPECT_EQ(oNew.GetResource()->GetRefCount(), 3);
    }
    // oNew and oRead ended with the block and gave back their references, 3 down to 1, which
    // leaves the destination's own.
    EXPECT_EQ(m_oDestination.m_oMap.GetResource()->GetRefCount(), 1);
    EXPECT_EQ(m_oDestination.m_oMap.GetPath().GetString(), "DATA:/TEXTURES/NEW.CTX");
    EXPECT_EQ(m_oDestination.m_oCalls, (std::vector<std::string>{"modified:Map"}));
    EXPECT_EQ(pMap->GetAddress(&m_oDestination), &m_oDestination.m_oMap);
}

TEST_F(FieldMemberTest, AResourcePathWithoutARootIsRefusedAndAnEmptyPathHoldsNothing)
{
    ASSERT_TRUE(m_oSource.m_oMap.Load("DATA:/TEXTURES/SKY.CTX"));
    // A refused load must leave the former path and texture in place. An empty path, tried further
    // down, is accepted and drops the texture.
    EXPECT_FALSE(m_oSource.m_oMap.Load("SKY.CTX"));
    EXPECT_EQ(m_oSource.m_oMap.GetPath().GetString(), "DATA:/TEXTURES/SKY.CTX");
    EXPECT_TRUE(m_oSource.m_oMap.GetResource());
    EXPECT_TRUE(m_oSource.m_oMap.Load(""));
    EXPECT_FALSE(m_oSource.m_oMap.GetResource());
    EXPECT_TRUE(m_oSource.m_oMusic.Load(""));
    EXPECT_EQ(m_oSource.m_oMusic.GetResource(), 0ul);
}
