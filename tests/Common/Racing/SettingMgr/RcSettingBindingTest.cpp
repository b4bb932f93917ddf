#include "Common/Racing/SettingMgr/RcSettingBinding.h"

#include "Common/Racing/SettingMgr/RcSettingBlock.h"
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
        g_pRcSettingMgr = nullptr;
        EngineFixture::TearDown();
    }

    void Declare(RcSettingBinding& oBinding)
    {
        oBinding.Declare("Probe", {{"%s.Height", 0.1f, -1.0f, 10.0f, &m_fHeight},
                                   {"%s.On", 1.0f, 0.0f, 1.0f, &m_bOn},
                                   {"%s.Count", 1.0f, 0.0f, 4.0f, &m_iCount}});
    }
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
        m_oMgr.SetFloat("Probe.Height", -0.5f);
        m_oMgr.SetInt("Probe.On", oCase.iOn);
        m_oMgr.SetInt("Probe.Count", 4);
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
    for (int iStart = 0; iStart < 2; ++iStart)
    {
        oBinding.Listen(oListener);
        m_oMgr.SetFloat("Probe.Height", 1.0f);
        m_oMgr.SetInt("Probe.Count", 2);
        EXPECT_EQ(oListener.m_vIds, (std::vector<std::uint32_t>{RcSettingMgr::GetSettingId("Probe.Height"),
                                                                RcSettingMgr::GetSettingId("Probe.Count")}));
        RcSettingBlock::StopListening(&oListener);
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
    oBinding.Reload(RcSettingMgr::GetSettingId("Probe.On"), m_oActor);
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 1);
    EXPECT_EQ(EditorNotifier::GetLastModified(), &m_oActor);
    QelGameContext::GetInstance().SetEditorMode(true);
    oBinding.Reload(RcSettingMgr::GetSettingId("Probe.On"), m_oActor);
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 1) << "the editor made the change itself";
}

TEST_F(RcSettingBindingTest, WithoutAManagerNothingIsDeclaredAndTheFieldsKeepTheirValues)
{
    g_pRcSettingMgr = nullptr;
    RcSettingBinding oBinding;
    Declare(oBinding);
    CountingListener oListener;
    oBinding.Listen(oListener);
    oBinding.Reload(SettingListener::GetRefreshId(), m_oActor);
    RcSettingBlock::StopListening(&oListener);
    EXPECT_FALSE(oBinding.IsDeclared());
    EXPECT_EQ(Find("Probe.Height"), nullptr);
    EXPECT_EQ(m_fHeight, 2.5f);
    EXPECT_TRUE(m_bOn);
    EXPECT_EQ(m_iCount, 3);
    g_pRcSettingMgr = &m_oMgr;
    oBinding.Listen(oListener);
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
    RcSettingBlock::StopListening(&oListener);
}
