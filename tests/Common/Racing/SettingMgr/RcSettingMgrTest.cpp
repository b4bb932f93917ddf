#include "Common/Racing/SettingMgr/RcSettingMgr.h"

#include "Common/Racing/SettingMgr/RcSettingGroup.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/Core/Crc32StringCompute.h"
#include "Corvane/Core/DataCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using Corvane::Core::Crc32StringCompute;
using Corvane::Core::DataCheck;

namespace
{

class CountingListener : public SettingListener
{
public:
    void OnSettingChanged(std::uint32_t uId) override { m_vIds.push_back(uId); }
    std::vector<std::uint32_t> m_vIds;
};

class RcSettingMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataCheck::SetLogToStderr(false);
        DataCheck::ClearReports();
        m_oMgr.CreateRoot();
    }

    RcSettingValue* DeclareFloat(const char* szName, float fDefault = 0.0f)
    {
        return m_oMgr.DeclareSetting(szName, RcSettingValue::E_SETTING_TYPE_FLOAT, fDefault, 0.1f, 0.0f,
                                     1.0f);
    }

    RcSettingMgr m_oMgr;
};

} // namespace

TEST_F(RcSettingMgrTest, DeclaringMakesAGroupForEveryDottedPrefixOnce)
{
    RcSettingValue* pFront = DeclareFloat("Truck01.Grip.Front");
    RcSettingValue* pRear = DeclareFloat("Truck01.Grip.Rear");
    ASSERT_TRUE(pFront && pRear);

    const RcSettingGroup* pRoot = m_oMgr.GetRoot();
    EXPECT_EQ(pRoot->GetName(), "Settings");
    EXPECT_TRUE(pRoot->IsCollapsed());
    ASSERT_EQ(pRoot->GetChildCount(), 1);
    const RcSettingItem* pTruck = pRoot->GetChild(0);
    ASSERT_EQ(pTruck->GetChildCount(), 1);
    const RcSettingItem* pGrip = pTruck->GetChild(0);
    ASSERT_EQ(pGrip->GetChildCount(), 2);

    struct Case
    {
        const RcSettingItem* pNode;
        const char* szName;
        const char* szFullName;
        int iKind;
        const RcSettingItem* pParent;
    };
    const Case aCases[] = {
        {pTruck, "Truck01", "Truck01", RcSettingItem::E_SETTING_KIND_GROUP, pRoot},
        {pGrip, "Grip", "Truck01.Grip", RcSettingItem::E_SETTING_KIND_GROUP, pTruck},
        {pFront, "Front", "Truck01.Grip.Front", RcSettingItem::E_SETTING_KIND_SETTING, pGrip},
        {pRear, "Rear", "Truck01.Grip.Rear", RcSettingItem::E_SETTING_KIND_SETTING, pGrip}};
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oCase.pNode->GetName(), oCase.szName);
        EXPECT_EQ(oCase.pNode->GetId(), Crc32StringCompute(oCase.szFullName));
        EXPECT_EQ(oCase.pNode->GetKind(), oCase.iKind);
        EXPECT_EQ(oCase.pNode->GetParent(), oCase.pParent);
    }
    EXPECT_EQ(pGrip->GetChild(0), pFront);
    EXPECT_EQ(pGrip->GetChild(1), pRear);
    EXPECT_EQ(m_oMgr.FindSetting(m_oMgr.GetSettingId("Truck01.Grip.Rear")), pRear);
    EXPECT_EQ(m_oMgr.FindSetting(m_oMgr.GetSettingId("Truck01.Grip")), nullptr); // a group is no setting
    EXPECT_EQ(pRoot->FindChild("Truck01.Grip.Front"), pFront);
}

TEST_F(RcSettingMgrTest, DeclaredSettingsTakeTheirTypeRangeAndDefault)
{
    struct Case
    {
        const char* szName;
        int iType;
        float fDefault;
        const char* szText;
    };
    const Case aCases[] = {{"A.Float", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, "0.100000"},
                           {"A.FloatOutOfRange", RcSettingValue::E_SETTING_TYPE_FLOAT, 7.5f, "7.500000"},
                           {"A.Int", RcSettingValue::E_SETTING_TYPE_INT, -4.7f, "-4"},
                           {"A.IntTooLarge", RcSettingValue::E_SETTING_TYPE_INT, 3.0e9f, "2147483647"},
                           {"A.IntNaN", RcSettingValue::E_SETTING_TYPE_INT, NAN, "0"},
                           {"A.None", RcSettingValue::E_SETTING_TYPE_NONE, 1.0f, ""},
                           {"NoDot", RcSettingValue::E_SETTING_TYPE_INT, 12.0f, "12"}};
    for (const Case& oCase : aCases)
    {
        const RcSettingValue* pSetting =
            m_oMgr.DeclareSetting(oCase.szName, oCase.iType, oCase.fDefault, 0.5f, -2.0f, 2.0f);
        ASSERT_NE(pSetting, nullptr) << oCase.szName;
        EXPECT_EQ(pSetting->GetValueString(), oCase.szText) << oCase.szName;
        EXPECT_EQ(pSetting->GetType(), oCase.iType);
        EXPECT_EQ(pSetting->GetStep(), 0.5f);
        EXPECT_EQ(pSetting->GetMin(), -2.0f);
        EXPECT_EQ(pSetting->GetMax(), 2.0f);
        EXPECT_TRUE(pSetting->IsTunable());
    }
    EXPECT_EQ(m_oMgr.FindSetting(m_oMgr.GetSettingId("NoDot"))->GetParent(), m_oMgr.GetRoot());
    EXPECT_FLOAT_EQ(m_oMgr.GetFloat("A.None"), 0.0f);
}

TEST_F(RcSettingMgrTest, RedeclaringKeepsTheTunedValueAndRange)
{
    ASSERT_NE(DeclareFloat("Truck01.JamSpeed", 0.25f), nullptr);
    m_oMgr.SetFloat("Truck01.JamSpeed", 0.75f);

    EXPECT_EQ(m_oMgr.DeclareSetting("Truck01.JamSpeed", RcSettingValue::E_SETTING_TYPE_INT, 9.0f, 2.0f, -5.0f,
                                    5.0f),
              nullptr);
    const RcSettingValue* pSetting = m_oMgr.FindSetting(m_oMgr.GetSettingId("Truck01.JamSpeed"));
    EXPECT_EQ(pSetting->GetValueString(), "0.750000");
    EXPECT_EQ(pSetting->GetType(), RcSettingValue::E_SETTING_TYPE_FLOAT);
    EXPECT_EQ(pSetting->GetStep(), 0.1f);
    EXPECT_EQ(pSetting->GetMax(), 1.0f);
    EXPECT_EQ(m_oMgr.GetRoot()->GetChild(0)->GetChildCount(), 1);
}

TEST_F(RcSettingMgrTest, ValuesAreWrittenWithTheirFormatAndNeverClamped)
{
    const RcSettingValue* pSetting = DeclareFloat("Truck01.Value");
    struct Case
    {
        bool bInt;
        float fValue;
        const char* szText;
        float fRead;
        int iRead;
    };
    const Case aCases[] = {
        {false, 0.1f, "0.100000", 0.1f, 0},    {false, 2.5f, "2.500000", 2.5f, 2},
        {false, -0.5f, "-0.500000", -0.5f, 0}, {false, 1.0e6f, "1000000.000000", 1.0e6f, 1000000},
        {true, -4.0f, "-4", -4.0f, -4},        {true, 3.0f, "3", 3.0f, 3}};
    for (const Case& oCase : aCases)
    {
        if (oCase.bInt)
        {
            m_oMgr.SetInt("Truck01.Value", static_cast<int>(oCase.fValue));
        }
        else
        {
            m_oMgr.SetFloatById(m_oMgr.GetSettingId("Truck01.Value"), oCase.fValue);
        }
        EXPECT_EQ(pSetting->GetValueString(), oCase.szText);
        EXPECT_FLOAT_EQ(m_oMgr.GetFloat("Truck01.Value"), oCase.fRead);
        EXPECT_EQ(m_oMgr.GetIntById(pSetting->GetId()), oCase.iRead);
    }
}

TEST_F(RcSettingMgrTest, ValueTextsAreReadAsNumbersFromTheirStart)
{
    RcSettingValue* pSetting = DeclareFloat("Truck01.Text");
    struct Case
    {
        const char* szText;
        float fRead;
        int iRead;
    };
    const Case aCases[] = {{"0.500000", 0.5f, 0},
                           {"  -7.25 km/h", -7.25f, -7},
                           {"", 0.0f, 0},
                           {"fast", 0.0f, 0},
                           {"99999999999", 1.0e11f, INT_MAX}};
    for (const Case& oCase : aCases)
    {
        pSetting->SetValueString(oCase.szText);
        EXPECT_FLOAT_EQ(m_oMgr.GetFloat("Truck01.Text"), oCase.fRead) << oCase.szText;
        EXPECT_EQ(m_oMgr.GetInt("Truck01.Text"), oCase.iRead) << oCase.szText;
    }
}

TEST_F(RcSettingMgrTest, UnknownSettingsReadZeroAndIgnoreWritesAndListeners)
{
    DeclareFloat("Truck01.Grip.Front", 0.5f);
    CountingListener oListener;
    for (const char* szName : {"Truck01.Grip.Back", "Truck01.Grip", "Truck01"})
    {
        m_oMgr.SetFloat(szName, 3.0f);
        m_oMgr.SetInt(szName, 3);
        m_oMgr.AddListener(szName, &oListener);
        EXPECT_EQ(m_oMgr.GetFloat(szName), 0.0f);
        EXPECT_EQ(m_oMgr.GetInt(szName), 0);
    }
    EXPECT_EQ(m_oMgr.FindSetting(SettingListener::GetRefreshId()), nullptr);
    m_oMgr.SetFloat("Truck01.Grip.Front", 0.5f);
    EXPECT_TRUE(oListener.m_vIds.empty());
    EXPECT_EQ(m_oMgr.GetRoot()->GetChild(0)->GetChildCount(), 1);
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(RcSettingMgrTest, ListenersAreToldByIdAndRemovedFromEverySlotOfEverySetting)
{
    const std::uint32_t uFront = DeclareFloat("Truck01.Grip.Front")->GetId();
    const std::uint32_t uRear = DeclareFloat("Truck01.Grip.Rear")->GetId();
    CountingListener oTwice;
    CountingListener oOther;
    m_oMgr.AddListener("Truck01.Grip.Front", &oTwice);
    m_oMgr.AddListenerById(uFront, &oOther);
    m_oMgr.AddListenerById(uFront, &oTwice);
    m_oMgr.AddListenerById(uRear, &oTwice);

    m_oMgr.SetFloatById(uFront, 0.5f);
    m_oMgr.SetInt("Truck01.Grip.Rear", 1);
    EXPECT_EQ(oTwice.m_vIds, (std::vector<std::uint32_t>{uFront, uFront, uRear}));
    EXPECT_EQ(oOther.m_vIds, (std::vector<std::uint32_t>{uFront}));

    // A listener stored twice and removed once must never be called again: it may be gone.
    m_oMgr.RemoveListener(&oTwice);
    m_oMgr.SetFloatById(uFront, 0.25f);
    m_oMgr.SetFloatById(uRear, 0.25f);
    EXPECT_EQ(oTwice.m_vIds.size(), 3u);
    EXPECT_EQ(oOther.m_vIds.size(), 2u);
}

TEST_F(RcSettingMgrTest, AThirtyThirdListenerIsDropped)
{
    DeclareFloat("Truck01.Full");
    CountingListener oListener;
    for (int i = 0; i < 33; ++i)
    {
        m_oMgr.AddListener("Truck01.Full", &oListener);
    }
    m_oMgr.SetFloat("Truck01.Full", 1.0f);
    EXPECT_EQ(oListener.m_vIds.size(), 32u);
}

TEST_F(RcSettingMgrTest, FindChildOnTheRootWalksADeclaredPath)
{
    RcSettingValue* pX = DeclareFloat("Truck01.PhysicSettings.MassSize.x");
    DeclareFloat("Truck01.PhysicSettings.Mass");
    EXPECT_EQ(m_oMgr.GetRoot()->FindChild("Truck01.PhysicSettings.MassSize.x"), pX);
    EXPECT_EQ(m_oMgr.GetRoot()->FindChild("Truck01.PhysicSettings.Mass.x"), nullptr);
}

TEST_F(RcSettingMgrTest, CreateNodeHangsUnknownParentsOnTheRootAndNeedsAKnownTag)
{
    DeclareFloat("Truck01.Grip.Front");
    RcSettingItem* pLoose = m_oMgr.CreateNode("Nowhere.Else", "Loose", "SETTING");
    ASSERT_NE(pLoose, nullptr);
    EXPECT_EQ(pLoose->GetParent(), m_oMgr.GetRoot());
    EXPECT_EQ(pLoose->GetId(), Crc32StringCompute("Loose"));
    EXPECT_EQ(m_oMgr.CreateNode("", "Loose", "GROUP"), pLoose); // the id is a setting's already
    EXPECT_EQ(m_oMgr.CreateNode("Truck01", "Odd", "NODE"), nullptr);

    RcSettingItem* pFile = m_oMgr.CreateNode("Truck01", "File", "ROOT");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetKind(), RcSettingItem::E_SETTING_KIND_ROOT);
    EXPECT_NE(m_oMgr.DeclareSetting("Truck01.File.Inside", RcSettingValue::E_SETTING_TYPE_INT, 1, 1, 0, 9),
              nullptr);
    EXPECT_EQ(pFile->GetChildCount(), 1);
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(RcSettingMgrTest, ALongSegmentIsCutReportedAndUnreachableByItsName)
{
    const std::string sSegment(40, 'S');
    const std::string sFullName = "Truck01." + sSegment;
    RcSettingValue* pSetting = DeclareFloat(sFullName.c_str(), 0.5f);
    ASSERT_NE(pSetting, nullptr);
    EXPECT_EQ(pSetting->GetName(), sSegment.substr(0, 31));
    EXPECT_EQ(pSetting->GetId(), Crc32StringCompute("Truck01." + sSegment.substr(0, 31)));
    EXPECT_EQ(m_oMgr.FindSetting(m_oMgr.GetSettingId(sFullName)), nullptr);
    ASSERT_EQ(DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(DataCheck::GetReports()[0].m_sFunction, "RcSettingMgr::CreateNode");
}

TEST_F(RcSettingMgrTest, WithoutARootNothingIsMade)
{
    RcSettingMgr oEmpty;
    EXPECT_EQ(oEmpty.GetRoot(), nullptr);
    oEmpty.RegisterNodeTypes();
    EXPECT_EQ(oEmpty.DeclareSetting("Truck01.Grip", RcSettingValue::E_SETTING_TYPE_FLOAT, 1, 1, 0, 2),
              nullptr);
    EXPECT_EQ(oEmpty.CreateNode("", "Truck01", "GROUP"), nullptr);
}

TEST_F(RcSettingMgrTest, CreatingTheRootAgainKeepsTheTree)
{
    RcSettingValue* pSetting = DeclareFloat("Truck01.Grip.Front", 0.5f);
    const RcSettingGroup* pRoot = m_oMgr.GetRoot();
    EXPECT_EQ(m_oMgr.CreateRoot(), 0);
    EXPECT_EQ(m_oMgr.GetRoot(), pRoot);
    EXPECT_EQ(m_oMgr.FindSetting(pSetting->GetId()), pSetting);
    DeclareFloat("Truck01.Grip.Rear");
    EXPECT_EQ(pSetting->GetParent()->GetChildCount(), 2); // still one prototype per tag, one Grip group
}

TEST(RcSettingMgrDestroyTest, DestroyDeletesTheManagerWithItsTreeAndClearsTheGlobal)
{
    EXPECT_EQ(RcSettingMgr::Destroy(), 0x10000);
    g_pRcSettingMgr = new RcSettingMgr();
    EXPECT_EQ(g_pRcSettingMgr->CreateRoot(), 0);
    CountingListener oListener;
    g_pRcSettingMgr->DeclareSetting("Truck01.Grip.Front", RcSettingValue::E_SETTING_TYPE_FLOAT, 1, 1, 0, 2);
    g_pRcSettingMgr->AddListener("Truck01.Grip.Front", &oListener);
    EXPECT_EQ(RcSettingMgr::Destroy(), 0); // the sanitizer build reports any node left behind
    EXPECT_EQ(g_pRcSettingMgr, nullptr);
    EXPECT_TRUE(oListener.m_vIds.empty());
    EXPECT_EQ(RcSettingMgr::Destroy(), 0x10000);
}
