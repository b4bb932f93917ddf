/*
 * Binds fields of several kinds to settings in a manager's tree and follows values both ways.
 * Declare publishes the fields' values as settings, a test then changes the settings through the
 * manager, and Reload or Read copies them back into the fields. Listen and StopListening attach
 * and detach a listener that hears changes by setting id. The binding finds the manager through
 * g_pRcSettingMgr, which the fixture points at its own manager, and what it may read later depends
 * on that pointer being set when Declare runs.
 */
#include "Common/Racing/SettingMgr/RcSettingBinding.h"

#include "Common/Racing/SettingMgr/RcSettingGroup.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Corvane;
using GameServices::EditorNotifier;

namespace
{

// Keeps the ids in the order they arrive, repeats included, so a test can check both the order and
// the number of calls.
class CountingListener : public SettingListener
{
public:
    void OnSettingChanged(std::uint32_t uId) override { m_vIds.push_back(uId); }
    std::vector<std::uint32_t> m_vIds;
};

// One field of each kind, bound under the group "Probe".
class RcSettingBindingTest : public Core::Testing::EngineFixture
{
protected:
    RcSettingBindingTest() : m_oActor(Core::StringId("Probe"), 1, nullptr) {}

    void SetUp() override
    {
        EngineFixture::SetUp();
        m_oMgr.CreateRoot();
        g_pRcSettingMgr = &m_oMgr;
    }
    void TearDown() override
    {
        // The manager is a member of the fixture and dies with it, so the global pointer must not
        // outlive the test.
        g_pRcSettingMgr = nullptr;
        EngineFixture::TearDown();
    }

    // The group name replaces %s, which gives keys such as Probe.Height. The numbers are step,
    // minimum and maximum. The binding gets the fields' addresses, so the fields must still exist
    // when it reads settings back.
    void Declare(RcSettingBinding& oBinding)
    {
        oBinding.Declare("Probe", {{"%s.Height", 0.1f, -1.0f, 10.0f, &m_fHeight},
                                   {"%s.On", 1.0f, 0.0f, 1.0f, &m_bOn},
                                   {"%s.Count", 1.0f, 0.0f, 4.0f, &m_iCount}});
    }
    // Asks the fixture's manager directly, so it also works while the global pointer is null.
    const RcSettingValue* Find(const char* szName) const
    {
        return m_oMgr.FindSetting(RcSettingMgr::GetSettingId(szName));
    }

    RcSettingMgr m_oMgr;
    GameServices::Actor m_oActor;
    float m_fHeight = 2.5f;
    bool m_bOn = true;
    int m_iCount = 3;
};

} // namespace

TEST_F(RcSettingBindingTest, DeclaringPublishesEachFieldWithItsValueAndASettingThatExistsKeepsItsOwn)
{
    // Count exists with the value 1 before the binding declares it from a field that holds 3.
    // Declare must leave that 1 alone, and the later Reload then carries it into the field.
    m_oMgr.DeclareSetting("Probe.Count", RcSettingValue::E_SETTING_TYPE_INT, 1.0f, 1.0f, 0.0f, 4.0f);
    RcSettingBinding oBinding;
    Declare(oBinding);
    EXPECT_TRUE(oBinding.IsDeclared());
    struct Expected
    {
        const char* szName;
        int iType;
        const char* szValue;
        float fStep;
        float fMin;
        float fMax;
    };
    // A flag is published as an integer setting, so true becomes "1", while a float is printed
    // with six decimals.
    const Expected aExpected[] = {
        {"Probe.Height", RcSettingValue::E_SETTING_TYPE_FLOAT, "2.500000", 0.1f, -1.0f, 10.0f},
        {"Probe.On", RcSettingValue::E_SETTING_TYPE_INT, "1", 1.0f, 0.0f, 1.0f},
        {"Probe.Count", RcSettingValue::E_SETTING_TYPE_INT, "1", 1.0f, 0.0f, 4.0f},
    };
    for (const Expected& oExpected : aExpected)
    {
        SCOPED_TRACE(oExpected.szName);
        const RcSettingValue* pSetting = Find(oExpected.szName);
        ASSERT_NE(pSetting, nullptr);
        EXPECT_EQ(pSetting->GetType(), oExpected.iType);
        EXPECT_EQ(pSetting->GetValueString(), oExpected.szValue);
        EXPECT_EQ(pSetting->GetStep(), oExpected.fStep);
        EXPECT_EQ(pSetting->GetMin(), oExpected.fMin);
        EXPECT_EQ(pSetting->GetMax(), oExpected.fMax);
    }
    oBinding.Reload(SettingListener::GetRefreshId(), m_oActor);
    EXPECT_EQ(m_iCount, 1) << "the tree's value wins over the field's";
}

TEST_F(RcSettingBindingTest, ReloadingReadsEveryFieldAndTurnsAFlagOnByItsRule)
{
    struct Case
    {
        RcSettingBinding::eFlagRule eRule;
        int iOn;
        bool bOn;
    };
    // The two rules part only at 2, which counts as on for non-zero and as off for one. That value
    // lies above the declared maximum of 1 and still reaches the rule, so SetInt does not clamp
    // it.
    const Case aCases[] = {
        {RcSettingBinding::E_FLAG_NON_ZERO, 0, false},
        {RcSettingBinding::E_FLAG_NON_ZERO, 2, true},
        {RcSettingBinding::E_FLAG_ONE, 1, true},
        {RcSettingBinding::E_FLAG_ONE, 2, false},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.eRule << " " << oCase.iOn);
        RcSettingBinding oBinding(oCase.eRule);
        Declare(oBinding);
        // From the second case on the settings already exist and keep their last values when
        // declared again, so every case sets all three.
        m_oMgr.SetFloat("Probe.Height", -0.5f);
        m_oMgr.SetInt("Probe.On", oCase.iOn);
        m_oMgr.SetInt("Probe.Count", 4);
        // Starting from the opposite value makes a flag that was never read fail the test.
        m_bOn = !oCase.bOn;
        oBinding.Reload(SettingListener::GetRefreshId(), m_oActor);
        EXPECT_EQ(m_fHeight, -0.5f);
        EXPECT_EQ(m_bOn, oCase.bOn);
        EXPECT_EQ(m_iCount, 4);
    }
}

TEST_F(RcSettingBindingTest, AListenerHearsEachSettingOnceUntilItStopsListening)
{
    RcSettingBinding oBinding;
    Declare(oBinding);
    CountingListener oListener;
    // The second round shows that a listener can be attached again after it stopped, with no call
    // doubled.
    for (int iStart = 0; iStart < 2; ++iStart)
    {
        oBinding.Listen(oListener);
        m_oMgr.SetFloat("Probe.Height", 1.0f);
        m_oMgr.SetInt("Probe.Count", 2);
        EXPECT_EQ(oListener.m_vIds, (std::vector<std::uint32_t>{RcSettingMgr::GetSettingId("Probe.Height"),
                                                                RcSettingMgr::GetSettingId("Probe.Count")}));
        RcSettingBinding::StopListening(oListener);
        m_oMgr.SetFloat("Probe.Height", 3.0f);
        EXPECT_EQ(oListener.m_vIds.size(), 2u) << "start " << iStart;
        oListener.m_vIds.clear();
    }
}

TEST_F(RcSettingBindingTest, ARealChangeOutsideTheEditorTellsTheEditorTheActorChanged)
{
    RcSettingBinding oBinding;
    Declare(oBinding);
    oBinding.Reload(SettingListener::GetRefreshId(), m_oActor);
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 0) << "a refresh changes nothing";
    // The id of a single setting stands for a real change, unlike the refresh id, so Reload
    // notifies the editor even though the value is the same as before.
    oBinding.Reload(RcSettingMgr::GetSettingId("Probe.On"), m_oActor);
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 1);
    EXPECT_EQ(EditorNotifier::GetLastModified(), &m_oActor);
    QelGameContext::GetInstance().SetEditorMode(true);
    oBinding.Reload(RcSettingMgr::GetSettingId("Probe.On"), m_oActor);
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 1) << "the editor made the change itself";
}

TEST_F(RcSettingBindingTest, WithoutAManagerNothingIsDeclaredAndTheFieldsKeepTheirValues)
{
    // Declare, Listen, Reload and StopListening must all cope with a null manager.
    g_pRcSettingMgr = nullptr;
    RcSettingBinding oBinding;
    Declare(oBinding);
    CountingListener oListener;
    oBinding.Listen(oListener);
    oBinding.Reload(SettingListener::GetRefreshId(), m_oActor);
    RcSettingBinding::StopListening(oListener);
    EXPECT_FALSE(oBinding.IsDeclared());
    EXPECT_EQ(Find("Probe.Height"), nullptr);
    EXPECT_EQ(m_fHeight, 2.5f);
    EXPECT_TRUE(m_bOn);
    EXPECT_EQ(m_iCount, 3);
    g_pRcSettingMgr = &m_oMgr;
    oBinding.Listen(oListener);
    // The manager is back and a setting of the same name now holds 9, but the binding was declared
    // without a manager and stays undeclared, so the field keeps 2.5.
    m_oMgr.DeclareSetting("Probe.Height", RcSettingValue::E_SETTING_TYPE_FLOAT, 9.0f, 0.1f, 0.0f, 10.0f);
    oBinding.Reload(SettingListener::GetRefreshId(), m_oActor);
    EXPECT_EQ(m_fHeight, 2.5f) << "an undeclared binding reads nothing";
    EXPECT_TRUE(oListener.m_vIds.empty());
}

// A component with a row of like fields builds their keys from the index; the keys may go before the
// binding is listened to and reloaded.
TEST_F(RcSettingBindingTest, KeysBuiltAtRunTimeServeTheWholeLifeCycle)
{
    float afPoints[3] = {1.0f, 2.0f, 3.0f};
    RcSettingBinding oBinding;
    {
        // The table and its key strings die at the end of this block, so the binding may not keep
        // pointers into them. The points are declared outside it because their addresses are used
        // until the reload.
        std::vector<RcSettingBinding::Setting> vSettings;
        for (int i = 0; i < 3; ++i)
        {
            vSettings.push_back({"%s.Point" + std::to_string(i), 0.5f, 0.0f, 10.0f, &afPoints[i]});
        }
        oBinding.Declare("Probe", vSettings);
    }
    CountingListener oListener;
    oBinding.Listen(oListener);
    m_oMgr.SetFloat("Probe.Point2", 7.0f);
    EXPECT_EQ(oListener.m_vIds, std::vector<std::uint32_t>{RcSettingMgr::GetSettingId("Probe.Point2")});
    oBinding.Reload(SettingListener::GetRefreshId(), m_oActor);
    EXPECT_EQ(afPoints[0], 1.0f);
    EXPECT_EQ(afPoints[2], 7.0f);
    const RcSettingValue* pPoint = Find("Probe.Point1");
    ASSERT_NE(pPoint, nullptr);
    EXPECT_EQ(pPoint->GetValueString(), "2.000000");
    EXPECT_EQ(pPoint->GetStep(), 0.5f);
    RcSettingBinding::StopListening(oListener);
}

// Vectors take one setting per component, lists one per element for as many elements as they have when
// declared, listened to and read back.
TEST_F(RcSettingBindingTest, VectorsAndListsSpreadOverOneSettingPerComponentOrElement)
{
    Math::Vector3 vOffset(1.0f, 2.0f, 3.0f);
    Math::Vector2 vGrip(4.0f, 5.0f);
    Corvane::vector<float> vList = {6.0f, 7.0f};
    RcSettingBinding oBinding;
    // A vector adds .x, .y and .z to its key as far as it has components, and a list puts the
    // element's index, counted from 0, in place of %d. That makes 3 + 2 + 2 = 7 settings.
    oBinding.Declare("Probe", {{"%s.Offset", 0.5f, -9.0f, 9.0f, &vOffset},
                               {"%s.Grip", 0.5f, 0.0f, 9.0f, &vGrip},
                               {"%s.List.%d", 0.5f, 0.0f, 9.0f, &vList}});
    const std::vector<std::string> vNames = {"Probe.Offset.x", "Probe.Offset.y", "Probe.Offset.z",
                                             "Probe.Grip.x",   "Probe.Grip.y",   "Probe.List.0",
                                             "Probe.List.1"};
    const RcSettingItem* pGroup = m_oMgr.GetRoot()->FindChild("Probe");
    ASSERT_NE(pGroup, nullptr);
    int iChild = 0;
    for (const char* szChild : {"Offset", "Grip", "List"})
    {
        EXPECT_EQ(pGroup->GetChild(iChild++)->GetName(), szChild) << "declared in the table's order";
    }
    for (const std::string& sName : vNames)
    {
        ASSERT_NE(Find(sName.c_str()), nullptr) << sName;
        EXPECT_EQ(Find(sName.c_str())->GetStep(), 0.5f) << sName;
    }
    EXPECT_EQ(Find("Probe.Offset.z")->GetValueString(), "3.000000");
    EXPECT_EQ(Find("Probe.List.1")->GetValueString(), "7.000000");

    // The binding holds the address of the list itself, not of its elements, so the list may grow
    // after Declare. The new element gets no setting by growing, so the test declares one by hand
    // before listening.
    vList.push_back(8.0f);
    m_oMgr.DeclareSetting("Probe.List.2", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.5f, 0.1f, 0.0f, 9.0f);
    CountingListener oListener;
    oBinding.Listen(oListener);
    for (const std::string& sName : vNames)
    {
        m_oMgr.SetFloat(sName, 1.5f);
    }
    m_oMgr.SetFloat("Probe.List.2", 2.5f);
    EXPECT_EQ(oListener.m_vIds.size(), vNames.size() + 1) << "the list is listened to at its length then";
    oBinding.Reload(SettingListener::GetRefreshId(), m_oActor);
    EXPECT_EQ(vOffset, Math::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(vGrip, Math::Vector2(1.5f, 1.5f));
    // The third element was 8 and takes 2.5 from the setting declared by hand, so reading back
    // also uses the list's present length.
    EXPECT_EQ(vList, (Corvane::vector<float>{1.5f, 1.5f, 2.5f}));
    RcSettingBinding::StopListening(oListener);
}

namespace
{

// Turns the field into the setting's value: 1.5 is published as 3.
float Twice(float fValue)
{
    return 2.0f * fValue;
}

// Turns the setting's value back into the field: 5 is read as 2.5.
float Half(float fValue)
{
    return 0.5f * fValue;
}

} // namespace

// A setting the component reads itself is declared and listened to like the others but never read into
// its field; the component reaches it by its place. A converted field is tuned in the setting's units.
TEST_F(RcSettingBindingTest, TheComponentReadsItsOwnSettingsByTheirPlace)
{
    std::uint8_t uByte = 7;
    float fAngle = 1.5f;
    Corvane::vector<float> vList = {1.0f, 2.0f};
    RcSettingBinding oBinding;
    // Places follow the table from 0: Count 0, Byte 1, Angle 2, List 3. The trailing false keeps
    // Read away from a field.
    oBinding.Declare("Probe",
                     {{"%s.Count", 1.0f, 0.0f, 9.0f, &m_iCount, false},
                      {"%s.Byte", 1.0f, 0.0f, 255.0f, &uByte},
                      {"%s.Angle", 0.1f, 0.0f, 9.0f, RcSettingBinding::Converted{&fAngle, Twice, Half}},
                      {"%s.List.%d", 1.0f, 0.0f, 9.0f, &vList, false}});
    EXPECT_EQ(Find("Probe.Count")->GetType(), RcSettingValue::E_SETTING_TYPE_INT);
    EXPECT_EQ(Find("Probe.Byte")->GetValueString(), "7");
    EXPECT_EQ(Find("Probe.Angle")->GetValueString(), "3.000000");
    m_oMgr.SetInt("Probe.Count", 5);
    // 300 is 256 + 44, so the byte ends up as 44.
    m_oMgr.SetInt("Probe.Byte", 300);
    m_oMgr.SetFloat("Probe.Angle", 5.0f);
    // Writes the setting Probe.List.1 and not the list's element, which is why the list is
    // unchanged after Read while GetFloat returns 4.
    oBinding.SetFloat(3, 1, 4.0f);
    oBinding.Read();
    EXPECT_EQ(m_iCount, 3) << "left to the component";
    EXPECT_EQ(uByte, 44) << "a byte keeps the low eight bits";
    EXPECT_EQ(fAngle, 2.5f);
    EXPECT_EQ(vList, (Corvane::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(oBinding.GetInt(0), 5);
    EXPECT_EQ(oBinding.GetFloat(3, 1), 4.0f);
    EXPECT_EQ(oBinding.GetId(3, 1), RcSettingMgr::GetSettingId("Probe.List.1"));
    // The table has places 0 to 3, and a place past the end answers zero instead of failing.
    EXPECT_EQ(oBinding.GetId(4), 0u) << "no fifth setting";
    EXPECT_EQ(oBinding.GetFloat(4), 0.0f);
}

// Settings that something else may declare are listened to once they exist, and never read back.
TEST_F(RcSettingBindingTest, FollowedSettingsAreHeardOnlyOnceSomethingDeclaresThem)
{
    RcSettingBinding oBinding;
    // Follow only notes the keys and creates no settings. Tool.y is never declared here, and
    // Listen has to pass over it.
    oBinding.Follow("Probe", {"%s.Tool.x", "%s.Tool.y"});
    CountingListener oListener;
    oBinding.Listen(oListener);
    m_oMgr.DeclareSetting("Probe.Tool.x", RcSettingValue::E_SETTING_TYPE_FLOAT, 1.0f, 0.1f, 0.0f, 9.0f);
    m_oMgr.SetFloat("Probe.Tool.x", 2.0f);
    EXPECT_TRUE(oListener.m_vIds.empty()) << "declared after the listener came";
    // Settings that did not exist at the first call are picked up only by calling Listen again.
    oBinding.Listen(oListener);
    m_oMgr.SetFloat("Probe.Tool.x", 3.0f);
    EXPECT_EQ(oListener.m_vIds, std::vector<std::uint32_t>{RcSettingMgr::GetSettingId("Probe.Tool.x")});
    EXPECT_FALSE(oBinding.IsDeclared());
    // The binding counts as undeclared, yet a change to a followed setting still tells the editor
    // that the actor changed.
    oBinding.Reload(RcSettingMgr::GetSettingId("Probe.Tool.x"), m_oActor);
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 1);
    RcSettingBinding::StopListening(oListener);
}
