/*
 * Tests properties whose value is reached through a getter and a setter. A test finds a descriptor
 * by its displayed name in the type record of TestAllKinds, or builds one with MakeGenericMember,
 * and then reads or writes the object the fixture holds. That object logs setter calls and
 * modification notices in m_oCalls, so a test can check the order of the calls as well as the
 * value. The log starts empty with each fixture and must be cleared between writes that are
 * compared one by one.
 */
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

namespace
{

class GenericMemberTest : public testing::Test
{
protected:
    GenericMemberTest() : m_oActor("Owner", 1, nullptr), m_oKinds(m_oActor)
    {
        m_oKinds.RegisterMyStaticMember();
    }

    // Writes the value through the property and checks the order of the calls it made.
    template <class T> void ExpectSetterThenNotification(const char* szName, const T& oValue)
    {
        // The cast gives null both for an unknown name and for a property whose value is not a T,
        // so the assertion below covers the two cases.
        auto* pMember = dynamic_cast<Core::GenericMember<T>*>(
            Core::MemberMap::FindInHierarchy(m_oKinds.GetTypeInfo(), szName));
        // A failure here leaves only this helper; the calling test goes on with its next kind.
        ASSERT_NE(pMember, nullptr) << szName;
        // One test calls this helper several times on the same object, so the calls of the
        // previous write must go first.
        m_oKinds.m_oCalls.clear();
        EXPECT_EQ(pMember->SetValue(&m_oKinds, oValue), 0) << szName;
        // Comparing the whole list fixes count and order: a second "set", or a notice sent before
        // the value is stored, would fail.
        EXPECT_EQ(m_oKinds.m_oCalls, (std::vector<std::string>{"set", std::string("modified:") + szName}));
        EXPECT_TRUE(pMember->GetValue(&m_oKinds) == oValue) << szName;
        EXPECT_EQ(pMember->GetAddress(&m_oKinds), nullptr) << szName;
    }

    // Declared before m_oKinds because members are built in this order and m_oKinds takes the
    // actor in its constructor.
    GameServices::Actor m_oActor;
    TestAllKinds m_oKinds;
};

} // namespace

TEST_F(GenericMemberTest, AWriteCallsTheSetterOnceThenReportsTheName)
{
    ExpectSetterThenNotification<bool>("Flag (get/set)", false);
    ExpectSetterThenNotification<int>("Integer (get/set)", 77);
    ExpectSetterThenNotification<float>("Number (get/set)", -3.5f);
    ExpectSetterThenNotification<Math::Vector2>("Point (get/set)", Math::Vector2(8, 9));
    ExpectSetterThenNotification<Math::Vector3>("Offset (get/set)", Math::Vector3(1, 0, 0));
    ExpectSetterThenNotification<Corvane::vector<float>>("Numbers (get/set)", {4.0f, 5.0f, 6.0f});
    ExpectSetterThenNotification<Corvane::vector<std::string>>("Texts (get/set)", {"z"});

    // The enum is checked apart from the helper: its descriptor is typed GenericStringEnum, while
    // the value written is a TestGear and the result is compared as a number.
    auto* pGear = dynamic_cast<Core::GenericMember<Core::GenericStringEnum>*>(
        Core::MemberMap::FindInHierarchy(m_oKinds.GetTypeInfo(), "Gear (get/set)"));
    ASSERT_NE(pGear, nullptr);
    m_oKinds.m_oCalls.clear();
    pGear->SetValue(&m_oKinds, TestGear(0));
    EXPECT_EQ(m_oKinds.m_oCalls, (std::vector<std::string>{"set", "modified:Gear (get/set)"}));
    EXPECT_EQ(static_cast<int>(pGear->GetValue(&m_oKinds)), 0);
}

TEST_F(GenericMemberTest, OnlyMemberPropertiesHaveAnAddress)
{
    for (Core::MemberTraitsInterface* pMember : Core::MemberMap::CollectHierarchy(m_oKinds.GetTypeInfo()))
    {
        // The name's suffix tells the two sorts apart, and the comparison works both ways: a plain
        // member must have an address, a getter/setter property must not.
        const bool bGetterSetter = pMember->GetName().GetString().ends_with(" (get/set)");
        EXPECT_EQ(pMember->GetAddress(&m_oKinds) == nullptr, bGetterSetter) << pMember->GetName().GetString();
    }
}

TEST_F(GenericMemberTest, NoGetterGivesNoDescriptorAndNoSetterGivesAReadOnlyOne)
{
    using Getter = float (TestAllKinds::*)() const;
    using Setter = void (TestAllKinds::*)(const float&);
    const Getter pGetter = &TestAllKinds::Get<float, &TestAllKinds::m_fSetNumber>;
    const Setter pSetter = &TestAllKinds::Set<float, &TestAllKinds::m_fSetNumber>;
    EXPECT_EQ(Core::MakeGenericMember<float>("No getter", Getter(nullptr), pSetter), nullptr);

    // This descriptor is made for the test alone, so the test owns and deletes it.
    std::unique_ptr<Core::GenericMember<float>> pReadOnly(
        Core::MakeGenericMember<float>("Read only", pGetter, Setter(nullptr)));
    ASSERT_NE(pReadOnly, nullptr);
    EXPECT_EQ(pReadOnly->GetValue(&m_oKinds), 2.5f);
    // The refused write must leave no trace: the field keeps 2.5 and neither a setter call nor a
    // notice is logged.
    EXPECT_EQ(pReadOnly->SetValue(&m_oKinds, 9.0f), CV_E_FAILED);
    EXPECT_EQ(m_oKinds.m_fSetNumber, 2.5f);
    EXPECT_TRUE(m_oKinds.m_oCalls.empty());
}

TEST_F(GenericMemberTest, CopyReadsThroughTheSourceAndWritesThroughTheSetter)
{
    TestAllKinds oSource(m_oActor);
    // Set directly in the field, so the value can reach the target only through the source's
    // getter and the target's setter.
    oSource.m_vSetOffset = Math::Vector3(7, 7, 7);
    Core::MemberTraitsInterface* pOffset =
        Core::MemberMap::FindInHierarchy(m_oKinds.GetTypeInfo(), "Offset (get/set)");
    EXPECT_TRUE(pOffset->Copy(&m_oKinds, &oSource, pOffset));
    EXPECT_EQ(m_oKinds.m_vSetOffset, Math::Vector3(7, 7, 7));
    EXPECT_EQ(m_oKinds.m_oCalls, (std::vector<std::string>{"set", "modified:Offset (get/set)"}));
}

TEST_F(GenericMemberTest, ItsHandlersAreFoundThroughTheGenericMemberRecordOfItsKind)
{
    const Core::TYPE_INFO* pRecord = Core::GenericMember<float>::GetHandlerTypeInfo();
    EXPECT_STREQ(pRecord->GetTypeName(), "Corvane::Core::GenericMember");
    // The type name is the same for every kind, so the second record is what separates the float
    // handlers from the int ones.
    EXPECT_EQ(pRecord->GetSecond(), Core::TypeInfoTraits<float>::GetTypeInfo());
    EXPECT_EQ(pRecord->GetParent(), nullptr);
    EXPECT_NE(pRecord, Core::GenericMember<int>::GetHandlerTypeInfo());
    // The descriptor itself reports the kind of its value.
    Core::MemberTraitsInterface* pNumber =
        Core::MemberMap::FindInHierarchy(m_oKinds.GetTypeInfo(), "Number (get/set)");
    EXPECT_EQ(pNumber->GetTypeInfo(), Core::TypeInfoTraits<float>::GetTypeInfo());
}
