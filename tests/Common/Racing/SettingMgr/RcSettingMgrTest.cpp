/*
 * Checks the settings manager from two sides: as a store of values addressed by dotted names or by
 * ids, and as an on-screen menu driven by input events. The first tests use a manager owned by the
 * fixture, where declaring a setting builds the groups above it and each value is kept as text
 * that the getters parse. The menu tests work on the global manager instead: they feed events into
 * a simulated frame, run the menu update, then compare the texts drawn in that frame with the
 * state of the tree. A tree needs its root before anything can be declared, and the menu must be
 * toggled visible before its other keys act.
 */
#include "Common/Racing/SettingMgr/RcSettingMgr.h"

#include "Common/Racing/SettingMgr/RcSettingFile.h"
#include "Common/Racing/SettingMgr/RcSettingGroup.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/Core/Crc32StringCompute.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using Corvane::Core::Crc32StringCompute;
using Corvane::Core::DataCheck;

namespace
{

// Keeps the ids in the order they arrive, so a test can check both how often it was told and in
// which sequence.
class CountingListener : public SettingListener
{
public:
    void OnSettingChanged(std::uint32_t uId) override { m_vIds.push_back(uId); }
    std::vector<std::uint32_t> m_vIds;
};

class RcSettingMgrTest : public ::testing::Test
{
protected:
    // The root has to exist before a declaration can succeed, so each test starts with one already
    // made.
    void SetUp() override { m_oMgr.CreateRoot(); }

    // Uses a step of 0.1 and the range 0 to 1. The result is null when the name is already
    // declared, so tests that go on to use the pointer need a fresh name.
    RcSettingValue* DeclareFloat(const char* szName, float fDefault = 0.0f)
    {
        return m_oMgr.DeclareSetting(szName, RcSettingValue::E_SETTING_TYPE_FLOAT, fDefault, 0.1f, 0.0f,
                                     1.0f);
    }

    RcSettingMgr m_oMgr;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(RcSettingMgrTest, DeclaringMakesAGroupForEveryDottedPrefixOnce)
{
    RcSettingValue* pFront = DeclareFloat("Truck01.Grip.Front");
    // Shares the prefix Truck01.Grip with the line before, so this declaration must reuse both
    // groups; the child counts 1, 1 and 2 below would differ if it made its own.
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
        // An id is the checksum of the whole dotted path from below the root, not of the node's
        // own name. Grip is hashed as "Truck01.Grip", so a Grip group under another truck gets a
        // different id. The root's name Settings is not part of the path.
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
    // The default goes into the text as it is, without regard to the range of -2 to 2, so 7.5
    // stays. For an integer the fraction is dropped towards zero, -4.7 giving -4, and what an int
    // cannot hold needs its own rule, as a plain cast would be undefined: 3.0e9 becomes the
    // largest int and NaN becomes 0. A setting of type none has an empty text, which reads as
    // zero.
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
    // Without a dot there is no prefix to make a group from, so the setting hangs directly on the
    // root.
    EXPECT_EQ(m_oMgr.FindSetting(m_oMgr.GetSettingId("NoDot"))->GetParent(), m_oMgr.GetRoot());
    EXPECT_FLOAT_EQ(m_oMgr.GetFloat("A.None"), 0.0f);
}

TEST_F(RcSettingMgrTest, RedeclaringKeepsTheTunedValueAndRange)
{
    ASSERT_NE(DeclareFloat("Truck01.JamSpeed", 0.25f), nullptr);
    m_oMgr.SetFloat("Truck01.JamSpeed", 0.75f);

    // Type, default, step and range all differ from the first declaration, so anything taken over
    // from this call would show in the checks below. Null tells the caller that the name was
    // already there; the existing setting has to be looked up by its id.
    EXPECT_EQ(m_oMgr.DeclareSetting("Truck01.JamSpeed", RcSettingValue::E_SETTING_TYPE_INT, 9.0f, 2.0f, -5.0f,
                                    5.0f),
              nullptr);
    const RcSettingValue* pSetting = m_oMgr.FindSetting(m_oMgr.GetSettingId("Truck01.JamSpeed"));
    EXPECT_EQ(pSetting->GetValueString(), "0.750000");
    EXPECT_EQ(pSetting->GetType(), RcSettingValue::E_SETTING_TYPE_FLOAT);
    EXPECT_EQ(pSetting->GetStep(), 0.1f);
    EXPECT_EQ(pSetting->GetMax(), 1.0f);
    // The refused declaration must not leave a second node of the same name in the group.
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
    // The text follows the setter and not the declared type: the setting is a float, yet SetInt
    // writes -4 without decimals. Values far outside the declared range of 0 to 1 are kept too.
    // Reading as an int drops the fraction, so 2.5 reads as 2 and -0.5 as 0.
    const Case aCases[] = {
        {false, 0.1f, "0.100000", 0.1f, 0},    {false, 2.5f, "2.500000", 2.5f, 2},
        {false, -0.5f, "-0.500000", -0.5f, 0}, {false, 1.0e6f, "1000000.000000", 1.0e6f, 1000000},
        {true, -4.0f, "-4", -4.0f, -4},        {true, 3.0f, "3", 3.0f, 3}};
    for (const Case& oCase : aCases)
    {
        // The integer rows write by name and the float rows by id, and the reads below mix both
        // ways, so the two forms of address must reach the same setting.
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
    // Leading blanks are skipped and whatever follows the number is ignored, so a unit does no
    // harm. A text that does not start with a number reads as 0. The last text is beyond the range
    // of int: it reads as 1.0e11 as a float but stops at INT_MAX as an int.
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
    // The first name does not exist and the other two are groups. Both kinds must behave alike,
    // because only settings can be found by id.
    for (const char* szName : {"Truck01.Grip.Back", "Truck01.Grip", "Truck01"})
    {
        m_oMgr.SetFloat(szName, 3.0f);
        m_oMgr.SetInt(szName, 3);
        m_oMgr.AddListener(szName, &oListener);
        EXPECT_EQ(m_oMgr.GetFloat(szName), 0.0f);
        EXPECT_EQ(m_oMgr.GetInt(szName), 0);
    }
    EXPECT_EQ(m_oMgr.FindSetting(SettingListener::GetRefreshId()), nullptr);
    // Writes to a setting that does exist, so a listener wrongly stored under one of the names
    // above would have a chance to be called.
    m_oMgr.SetFloat("Truck01.Grip.Front", 0.5f);
    EXPECT_TRUE(oListener.m_vIds.empty());
    // Neither reading nor writing an unknown name may create a node, and it is not reported as a
    // data error either.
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
    // Front now holds three slots in the order oTwice, oOther, oTwice. Adding does not look for
    // duplicates, so one write to Front tells oTwice twice, and together with the write to Rear it
    // collects three ids.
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
    // The listener between the two removed slots must survive the removal: it had one call before
    // and gets one more from the write to Front.
    EXPECT_EQ(oOther.m_vIds.size(), 2u);
}

TEST_F(RcSettingMgrTest, AThirtyThirdListenerIsDropped)
{
    DeclareFloat("Truck01.Full");
    CountingListener oListener;
    // A setting has room for 32 listeners. The same listener takes a new slot at each turn, so a
    // single write counts the filled slots: 33 were offered and 32 are told.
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
    // Mass is a setting without children and also the beginning of the name MassSize. Segments
    // must match whole, or this path would slip into the MassSize group and find its x.
    EXPECT_EQ(m_oMgr.GetRoot()->FindChild("Truck01.PhysicSettings.Mass.x"), nullptr);
}

TEST_F(RcSettingMgrTest, CreateNodeHangsUnknownParentsOnTheRootAndNeedsAKnownTag)
{
    DeclareFloat("Truck01.Grip.Front");
    // The missing parent is not created. The node falls back to the root, and its id is then made
    // from "Loose" alone, without the path that was asked for.
    RcSettingItem* pLoose = m_oMgr.CreateNode("Nowhere.Else", "Loose", "SETTING");
    ASSERT_NE(pLoose, nullptr);
    EXPECT_EQ(pLoose->GetParent(), m_oMgr.GetRoot());
    EXPECT_EQ(pLoose->GetId(), Crc32StringCompute("Loose"));
    EXPECT_EQ(m_oMgr.CreateNode("", "Loose", "GROUP"), pLoose); // the id is a setting's already
    EXPECT_EQ(m_oMgr.CreateNode("Truck01", "Odd", "NODE"), nullptr);

    RcSettingItem* pFile = m_oMgr.CreateNode("Truck01", "File", "ROOT");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetKind(), RcSettingItem::E_SETTING_KIND_ROOT);
    // The prefix Truck01.File is already taken by the file root, which must serve as the parent
    // like a group would. A child count of 1 shows that the setting went into it.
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
    // The id is made from the name after the cut to 31 characters, so the node's name and id
    // agree. The caller's full name of 40 letters hashes to something else, which is why looking
    // it up finds nothing.
    EXPECT_EQ(pSetting->GetId(), Crc32StringCompute("Truck01." + sSegment.substr(0, 31)));
    EXPECT_EQ(m_oMgr.FindSetting(m_oMgr.GetSettingId(sFullName)), nullptr);
    ASSERT_EQ(DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(DataCheck::GetReports()[0].m_sFunction, "RcSettingMgr::CreateNode");
}

TEST_F(RcSettingMgrTest, WithoutARootNothingIsMade)
{
    RcSettingMgr oEmpty;
    EXPECT_EQ(oEmpty.GetRoot(), nullptr);
    // Registering the node types leaves the absent root as the one thing lacking, so the refusals
    // below cannot come from an unknown tag.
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
    // Destroy works on the global manager, so with none in place it has nothing to delete and
    // reports failure. The same must hold again after a successful call.
    EXPECT_EQ(RcSettingMgr::Destroy(), CV_E_FAILED);
    g_pRcSettingMgr = new RcSettingMgr();
    EXPECT_EQ(g_pRcSettingMgr->CreateRoot(), 0);
    CountingListener oListener;
    g_pRcSettingMgr->DeclareSetting("Truck01.Grip.Front", RcSettingValue::E_SETTING_TYPE_FLOAT, 1, 1, 0, 2);
    g_pRcSettingMgr->AddListener("Truck01.Grip.Front", &oListener);
    EXPECT_EQ(RcSettingMgr::Destroy(), 0); // the sanitizer build reports any node left behind
    EXPECT_EQ(g_pRcSettingMgr, nullptr);
    // Taking the tree down is not a change of value, so the listener must not be told.
    EXPECT_TRUE(oListener.m_vIds.empty());
    EXPECT_EQ(RcSettingMgr::Destroy(), CV_E_FAILED);
}

namespace
{

using Corvane::Graphics::RenderUtils;
using Corvane::Input::InputManager;

// The tuning menu of g_pRcSettingMgr, run frame by frame with the menu's input events.
class RcSettingMgrMenuTest : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        // The engine fixture is set up before the manager and, in TearDown, taken down after it,
        // so the manager lives wholly inside it.
        EngineFixture::SetUp();
        NewManager();
    }
    void TearDown() override
    {
        // Does no harm when a test has already destroyed the manager: the call then just returns a
        // failure code.
        RcSettingMgr::Destroy();
        EngineFixture::TearDown();
    }

    static void NewManager()
    {
        // Deletes the manager of the previous case, so a loop can start each case with an empty
        // tree, a hidden menu and no leak.
        RcSettingMgr::Destroy();
        g_pRcSettingMgr = new RcSettingMgr();
        g_pRcSettingMgr->CreateRoot();
    }

    // One frame of fFrameTime seconds in which the tapped events go down (and up again after it); events
    // held with Hold stay down.
    static void RunFrame(const std::vector<int>& vTapped = {}, float fFrameTime = 1.0f / 60.0f)
    {
        InputManager& oInput = InputManager::GetInstance();
        oInput.BeginFrame();
        for (int iEvent : vTapped)
        {
            oInput.PressEvent(iEvent, 0);
        }
        Corvane::QelGameContext::GetInstance().BeginFrame(fFrameTime, false);
        // Drops the texts of the previous frame, so that what the tests read afterwards was drawn
        // by this update alone.
        RenderUtils::ClearFrame();
        RcSettingMgr::UpdateTuningMenu();
        // Releasing after the update makes a tap last exactly one frame; otherwise the event would
        // count as held in the next one.
        for (int iEvent : vTapped)
        {
            oInput.ReleaseEvent(iEvent, 0);
        }
    }

    // The item must be a group or derived from it, since the result of the cast is dereferenced
    // without a check.
    static RcSettingGroup& Group(RcSettingItem* pItem) { return *dynamic_cast<RcSettingGroup*>(pItem); }

    static std::vector<std::string> DrawnTexts()
    {
        std::vector<std::string> vTexts;
        for (const RenderUtils::Text2D& oText : RenderUtils::GetTexts2D())
        {
            vTexts.push_back(oText.m_sText);
        }
        return vTexts;
    }

    // The root and T open: the lines are Settings, T, then T.S00 to T.S22, 25 in all.
    static void DeclareTwentyFiveLines()
    {
        for (int i = 0; i < 23; ++i)
        {
            char aName[16];
            std::snprintf(aName, sizeof(aName), "T.S%02d", i);
            g_pRcSettingMgr->DeclareSetting(aName, RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 0.1f, 0.0f,
                                            1.0f);
        }
        // Groups start out collapsed and hide what is below them, so both levels have to be opened
        // to get all the lines.
        g_pRcSettingMgr->GetRoot()->SetCollapsed(false);
        Group(g_pRcSettingMgr->GetRoot()->GetChild(0)).SetCollapsed(false);
    }
};

} // namespace

TEST_F(RcSettingMgrMenuTest, TheWindowScrollsSoThatTheSelectedLineIsOnTheLastRow)
{
    DeclareTwentyFiveLines();
    RunFrame({200});
    ASSERT_TRUE(g_pRcSettingMgr->IsTuningMenuVisible());
    struct Case
    {
        int iSelected;
        float fFirstX;
        const char* szFirst; // row 0
        float fSelectedY;
        const char* szSelected;
    };
    const Case aCases[] = {
        {3, 0.0f, " - Settings", 60.0f, "> S01 : 0.000000 "},
        {19, 0.0f, " - Settings", 380.0f, "> S17 : 0.000000 "},
        {20, 32.0f, " - T", 380.0f, "> S18 : 0.000000 "},
        {24, 64.0f, "  S03 : 0.000000 ", 380.0f, "> S22 : 0.000000 "},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iSelected);
        g_pRcSettingMgr->SetSelectedLine(oCase.iSelected);
        RunFrame();
        const std::vector<RenderUtils::Text2D>& vTexts = RenderUtils::GetTexts2D();
        ASSERT_EQ(vTexts.size(), 20u);
        EXPECT_EQ(vTexts[0].m_sText, oCase.szFirst);
        EXPECT_EQ(vTexts[0].m_fX, oCase.fFirstX);
        EXPECT_EQ(vTexts[0].m_fY, 0.0f);
        const int iSelectedRow = static_cast<int>(oCase.fSelectedY / 20.0f);
        EXPECT_EQ(vTexts[iSelectedRow].m_sText, oCase.szSelected);
        EXPECT_EQ(vTexts[iSelectedRow].m_fY, oCase.fSelectedY);
        EXPECT_EQ(vTexts[iSelectedRow].m_oColor, Corvane::Math::Color(0.5f, 1.0f, 0.5f, 1.0f));
        EXPECT_EQ(g_pRcSettingMgr->GetSelectedLine(), oCase.iSelected);
    }
}

TEST_F(RcSettingMgrMenuTest, AHeldKeyRepeatsAfterItsDelayThenAtItsIntervalAndRestartsWhenReleased)
{
    DeclareTwentyFiveLines();
    RunFrame({200});
    g_pRcSettingMgr->SetSelectedLine(20);
    InputManager& oInput = InputManager::GetInstance();
    struct Frame
    {
        int iPress;   // the held event going down, or 0
        int iRelease; // the held event going up, or 0
        float fFrameTime;
        int iSelected;
        float fUpTimer;
        float fDownTimer;
    };
    // Past 0.55 s the selection moves by whole 0.05 s intervals beyond 0.5 s, the rest is kept: 0.81 s
    // moves 6 lines and keeps 0.51 s. Held against the last line, the selection stays there.
    const Frame aFrames[] = {
        {206, 0, 0.5f, 20, 0.5f, 0.0f},   {0, 0, 0.31f, 14, 0.51f, 0.0f}, {0, 0, 0.05f, 13, 0.51f, 0.0f},
        {209, 206, 0.2f, 13, 0.0f, 0.2f}, {0, 0, 0.47f, 16, 0.0f, 0.52f}, {0, 0, 0.5f, 24, 0.0f, 0.52f},
        {0, 209, 0.1f, 24, 0.0f, 0.0f},
    };
    for (const Frame& oFrame : aFrames)
    {
        SCOPED_TRACE(oFrame.fFrameTime);
        if (oFrame.iRelease)
        {
            oInput.ReleaseEvent(oFrame.iRelease, 0);
        }
        if (oFrame.iPress)
        {
            oInput.PressEvent(oFrame.iPress, 0);
        }
        // No event is tapped here, so a key pressed above stays down through the following frames
        // until its release entry.
        RunFrame({}, oFrame.fFrameTime);
        EXPECT_EQ(g_pRcSettingMgr->GetSelectedLine(), oFrame.iSelected);
        // The timers are sums of float frame times, so they are compared with a tolerance.
        EXPECT_NEAR(g_pRcSettingMgr->GetUpRepeatTimer(), oFrame.fUpTimer, 1e-4f);
        EXPECT_NEAR(g_pRcSettingMgr->GetDownRepeatTimer(), oFrame.fDownTimer, 1e-4f);
    }
}

TEST_F(RcSettingMgrMenuTest, StepKeysMoveTheSelectionWithinTheVisibleLines)
{
    DeclareTwentyFiveLines();
    RunFrame({200});
    struct Case
    {
        int iFrom;
        int iEvent;
        int iTo;
    };
    // Events 202 and 203 both go up a line, 204 and 205 both go down. The ends hold the selection
    // and do not wrap round to the other side.
    const Case aCases[] = {{5, 202, 4},
                           {5, 203, 4},
                           {5, 204, 6},
                           {5, 205, 6},
                           {0, 202, 0},
                           {24, 204, 24},
                           // a selection beyond the lines, as after a group was closed, comes back
                           {40, 0, 24}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iEvent);
        g_pRcSettingMgr->SetSelectedLine(oCase.iFrom);
        RunFrame(oCase.iEvent ? std::vector<int>{oCase.iEvent} : std::vector<int>{});
        EXPECT_EQ(g_pRcSettingMgr->GetSelectedLine(), oCase.iTo);
    }
}

TEST_F(RcSettingMgrMenuTest, CollapseAndExpandActOnTheSelectedGroupOnce)
{
    // Lines with T open: Settings, T, G (closed), Y.
    struct Case
    {
        bool bOpen;
        int iEvent;
        bool bOpenAfter;
        int iSelected;
        std::vector<std::string> vTexts;
    };
    // Events 210 and 211 close, 212 and 213 open. In the drawn lines a plus marks a closed group,
    // a minus an open one, and the arrow the selected line.
    const Case aCases[] = {
        {true, 210, false, 1, {" - Settings", ">+ T"}},
        {false, 211, false, 0, {" - Settings", " + T"}}, // closed already: the line above
        {false, 212, true, 1, {" - Settings", ">- T", " + G", "  Y : 0.000000 "}},
        // open already: its first child, which the same key does not open too
        {true, 213, true, 2, {" - Settings", " - T", ">+ G", "  Y : 0.000000 "}},
        {true, 0, true, 1, {" - Settings", ">- T", " + G", "  Y : 0.000000 "}},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iEvent);
        // Event 200 toggles, so with a manager kept from the previous case it would hide the menu
        // instead of showing it.
        NewManager();
        g_pRcSettingMgr->DeclareSetting("T.G.X", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 0.1f, 0.0f,
                                        1.0f);
        g_pRcSettingMgr->DeclareSetting("T.Y", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 0.1f, 0.0f, 1.0f);
        RcSettingGroup& oRoot = *g_pRcSettingMgr->GetRoot();
        RcSettingGroup& oT = Group(oRoot.GetChild(0));
        oRoot.SetCollapsed(false);
        oT.SetCollapsed(!oCase.bOpen);
        RunFrame({200});
        g_pRcSettingMgr->SetSelectedLine(1);
        RunFrame(oCase.iEvent ? std::vector<int>{oCase.iEvent} : std::vector<int>{});
        EXPECT_EQ(!oT.IsCollapsed(), oCase.bOpenAfter);
        EXPECT_TRUE(Group(oT.GetChild(0)).IsCollapsed());
        EXPECT_EQ(g_pRcSettingMgr->GetSelectedLine(), oCase.iSelected);
        EXPECT_EQ(DrawnTexts(), oCase.vTexts);
    }
}

TEST_F(RcSettingMgrMenuTest, ValueKeysChangeTheSelectedTunableSettingWithinItsRange)
{
    struct Case
    {
        int iType;
        float fDefault;
        float fStep;
        float fMax;
        bool bTunable;
        std::vector<int> vEvents;
        const char* szValue;
    };
    constexpr int iFloat = RcSettingValue::E_SETTING_TYPE_FLOAT;
    constexpr int iInt = RcSettingValue::E_SETTING_TYPE_INT;
    // Events 214 and 215 add a step, 216 and 217 take one away, 218 doubles and 219 halves. Unlike
    // the setters, the keys keep the result in range: 0.95 + 0.1 is held at 1, and 6 doubled is
    // held at 10. Half of 5 is 2.5, stored as 2 in an integer setting. "First in order" means the
    // order in which the menu asks for its keys, not the order of the taps: 214 beats 216 here.
    const Case aCases[] = {
        {iFloat, 0.95f, 0.1f, 1.0f, true, {214}, "1.000000"}, // capped at the maximum
        {iFloat, 0.5f, 0.1f, 1.0f, true, {215}, "0.600000"},
        {iFloat, 0.05f, 0.1f, 1.0f, true, {216}, "0.000000"}, // held at the minimum
        {iFloat, 0.3f, 0.1f, 1.0f, true, {217}, "0.200000"},
        {iFloat, 0.3f, 0.1f, 1.0f, true, {218}, "0.600000"},
        {iFloat, 0.3f, 0.1f, 1.0f, true, {219}, "0.150000"},
        {iInt, 5.0f, 2.0f, 10.0f, true, {214}, "7"},
        {iInt, 5.0f, 2.0f, 10.0f, true, {217}, "3"},
        {iInt, 6.0f, 1.0f, 10.0f, true, {218}, "10"},
        {iInt, 5.0f, 1.0f, 10.0f, true, {219}, "2"},
        {iInt, 5.0f, 1.0f, 10.0f, true, {216, 214}, "6"}, // the first key in order wins
        {iFloat, 0.5f, 0.1f, 1.0f, false, {214}, "0.500000"},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szValue);
        NewManager();
        RcSettingValue* pSetting =
            g_pRcSettingMgr->DeclareSetting("V", oCase.iType, oCase.fDefault, oCase.fStep, 0.0f, oCase.fMax);
        pSetting->SetTunable(oCase.bTunable);
        pSetting->SetUnit("m/s");
        g_pRcSettingMgr->GetRoot()->SetCollapsed(false);
        RunFrame({200});
        g_pRcSettingMgr->SetSelectedLine(1);
        RunFrame(oCase.vEvents);
        EXPECT_EQ(pSetting->GetValueString(), oCase.szValue);
        // The drawn line already shows the new value, so the keys must be handled before the
        // drawing within the same frame.
        EXPECT_EQ(DrawnTexts(),
                  (std::vector<std::string>{" - Settings", std::string("> V : ") + oCase.szValue + " m/s"}));
    }
}

TEST_F(RcSettingMgrMenuTest, TheToggleShowsAndHidesTheMenuAndAHiddenMenuIgnoresItsKeys)
{
    RcSettingValue* pSetting =
        g_pRcSettingMgr->DeclareSetting("V", RcSettingValue::E_SETTING_TYPE_INT, 5.0f, 1.0f, 0.0f, 10.0f);
    g_pRcSettingMgr->GetRoot()->SetCollapsed(false);
    g_pRcSettingMgr->SetSelectedLine(1);

    // On a visible menu these events would move the selection, raise the value and collapse a
    // group. The root still being drawn open further down shows that the last one was ignored as
    // well.
    RunFrame({204, 214, 210});
    EXPECT_FALSE(g_pRcSettingMgr->IsTuningMenuVisible());
    EXPECT_TRUE(RenderUtils::GetTexts2D().empty());
    EXPECT_EQ(g_pRcSettingMgr->GetSelectedLine(), 1);
    EXPECT_EQ(pSetting->GetValueString(), "5");

    RunFrame({200});
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{" - Settings", "> V : 5 "}));
    RunFrame();
    EXPECT_EQ(RenderUtils::GetTexts2D().size(), 2u); // a press toggles once
    RunFrame({200});
    EXPECT_FALSE(g_pRcSettingMgr->IsTuningMenuVisible());
    EXPECT_TRUE(RenderUtils::GetTexts2D().empty());
}

TEST_F(RcSettingMgrMenuTest, WithoutAManagerOrARootTheMenuDoesNothing)
{
    // The menu update is a static call and must cope with a null global manager.
    RcSettingMgr::Destroy();
    RunFrame({200});
    EXPECT_TRUE(RenderUtils::GetTexts2D().empty());

    g_pRcSettingMgr = new RcSettingMgr(); // no root made
    // Without a root even the toggle is ignored, so the menu does not count as visible afterwards.
    RunFrame({200});
    EXPECT_FALSE(g_pRcSettingMgr->IsTuningMenuVisible());
    EXPECT_TRUE(RenderUtils::GetTexts2D().empty());
}

TEST_F(RcSettingMgrMenuTest, TheWriteKeyWritesEveryFileRootBelowTheRoot)
{
    const Corvane::Core::Testing::TempFolder& oFolder = m_oData;
    g_pRcSettingMgr->DeclareSetting("Truck01.Grip", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.5f, 0.1f, 0.0f,
                                    1.0f);

    // A tree of declarations alone holds no file root: nothing to write.
    RunFrame({200});
    RunFrame({201});
    EXPECT_TRUE(std::filesystem::is_empty(oFolder.GetPath()));

    // The file root has to exist before Export.Gears is declared. The declaration then finds the
    // prefix Export and puts the setting inside it, where otherwise it would make a plain group
    // that is not written to a file.
    auto* pFile = dynamic_cast<RcSettingFile*>(g_pRcSettingMgr->CreateNode("", "Export", "ROOT"));
    ASSERT_NE(pFile, nullptr);
    pFile->SetPath("TUNING:/Export.xml");
    g_pRcSettingMgr->DeclareSetting("Export.Gears", RcSettingValue::E_SETTING_TYPE_INT, 4.0f, 1.0f, 1.0f,
                                    6.0f);
    RunFrame({200}); // hidden: the write key does nothing
    RunFrame({201});
    EXPECT_FALSE(std::filesystem::exists(oFolder.GetPath() / "Tuning/Export.xml"));

    // The tap of 200 further up hid the menu, so this one shows it again and the write key takes
    // effect.
    RunFrame({200});
    RunFrame({201});
    // The file holds just the subtree of its file root: Truck01.Grip lies outside it and is
    // absent. Numbers of an integer setting are written without decimals, and the step is not
    // among the attributes. The path prefix TUNING: leads to the Tuning folder in the fixture's
    // data folder.
    EXPECT_EQ(Corvane::Core::Testing::TempFolder::ReadFile(oFolder.GetPath() / "Tuning/Export.xml"),
              "<?xml?>\n<ROOT name=\"Export\">\n\t<SETTING name=\"Gears\" value=\"4\" type=\"1\" min=\"1\" "
              "max=\"6\" tunable=\"1\"/>\n</ROOT>\n\n");
}
