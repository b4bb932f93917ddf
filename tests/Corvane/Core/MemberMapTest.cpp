#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class MemberMapTest : public testing::Test
{
protected:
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
    const Core::MemberMap* pMap = TestPropertyDerived::GetStaticTypeInfo()->GetMemberMap();
    m_oComponent.RegisterMyStaticMember();
    EXPECT_EQ(TestPropertyDerived::GetStaticTypeInfo()->GetMemberMap(), pMap);
    EXPECT_EQ(pMap->GetCount(), 4u);
}

TEST_F(MemberMapTest, AWriteStoresThenReportsTheName)
{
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
    TestPropertyDerived oOther(m_oActor);
    oOther.m_sLabel = "copied";
    Core::MemberTraitsInterface* pLabel =
        Core::MemberMap::FindInHierarchy(m_oComponent.GetTypeInfo(), "Label text");
    EXPECT_TRUE(pLabel->Copy(&m_oComponent, &oOther, pLabel));
    EXPECT_EQ(m_oComponent.m_sLabel, "copied");
}
