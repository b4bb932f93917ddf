/*
 * Checks that the AI settings component keeps three things in step: its fields, its named
 * properties and the tree of tunable settings. PostObjectInit publishes the property values as
 * settings in a group named after the actor. Start then reads the tree back into the fields and
 * listens for later changes, until Stop or destruction. A property edit goes the other way, into
 * the tree, only in editor mode and once the settings are declared. One table of expected settings
 * drives the broad tests, which step components through that life by hand; the last test does the
 * same with a loaded level. The settings manager pointer, the editor mode and the notifier record
 * are global, so the fixtures reset what they change.
 */
#include "Common/Racing/Ai/RcAISettings.h"

#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Core::Testing::ComponentProbe;
using GameServices::EditorNotifier;

namespace
{

// How a property is accessed. FLAG and INT both end up as integer settings and differ only in the
// property's own type, bool or int.
enum Kind
{
    FLOAT,
    FLAG,
    INT
};

// The settings as the settings file and the tuning menu know them, in declaration order.
struct SettingRow
{
    // The component's property name; szKey below is the last part of the setting's name in the
    // tree. A row ties the two together.
    const char* szProperty;
    const char* szKey;
    Kind eKind;
    // Flags and integers are kept as floats too, so that one comparison serves every kind.
    float fDefault;
    float fStep;
    float fMin;
    float fMax;
};

// Two to the power of 31, which a float holds exactly, so the maximum can be compared with
// EXPECT_EQ. The largest 32-bit int would round to this same value as a float.
constexpr float NO_LIMIT = 2147483648.0f;

// The order of the rows is part of what is tested: child i of the settings group must be row i.
// The listener test also takes row 16 as the forecast time, so a row inserted above that one
// shifts the index it uses.
const SettingRow s_aRows[] = {
    {"Jammed speed", "JamSpeed", FLOAT, 3.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Collision check", "CollCheck", FLOAT, 0.5f, 0.1f, 0.0f, NO_LIMIT},
    {"Big Jam speed", "BigJamSpeed", FLOAT, 10.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Big Jam check", "BigJamCheck", FLOAT, 3.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti jammed start", "AntiJamStart", FLOAT, 0.5f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti big jam start", "AntiBigJamStart", FLOAT, 15.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti reverse start", "AntiReverseStart", FLOAT, 0.5f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti reverse duration", "AntiReverseDelay", FLOAT, 1.5f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti reverse reload", "AntiReverseReload", FLOAT, 2.2f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti jammed duration", "AntiJamDelay", FLOAT, 1.5f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti big jam duration", "AntiBigJamDelay", FLOAT, 3.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti jammed reload", "AntiJamReload", FLOAT, 2.2f, 0.1f, 0.0f, NO_LIMIT},
    {"Anti big jam reload", "AntiBigJamReload", FLOAT, 0.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Start mode delay", "StartModeDelay", FLOAT, 1.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Start reverse mode angle", "ReverseDot", FLOAT, 85.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Stop reverse mode angle", "StopAntiReverseDot", FLOAT, 75.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Forecast time", "ForecastTime", FLOAT, 0.55f, 0.1f, 0.0f, NO_LIMIT},
    {"Min forecast dist", "MinForecastDist", FLOAT, 20.0f, 0.1f, 0.0f, NO_LIMIT},
    {"Display debug infos", "DebugInfoOn", FLAG, 0.0f, 1.0f, 0.0f, 1.0f},
    {"PID Proportionnal", "PIDProportionnal", FLOAT, 0.04f, 0.01f, -1.0f, 1.0f},
    {"PID Integral", "PIDIntegral", FLOAT, 0.09f, 0.01f, -1.0f, 1.0f},
    {"PID Derivate", "PIDDerivate", FLOAT, 0.003f, 0.01f, 0.0f, 1.0f},
    {"PID Integral duration", "PIDIntegralDuration", FLOAT, 0.3f, 0.01f, 0.01f, 10.0f},
    {"Display path", "DrawPath", FLAG, 0.0f, 1.0f, 0.0f, 1.0f},
    {"Display PID graph", "DrawPID", FLAG, 0.0f, 1.0f, 0.0f, 1.0f},
    {"Display speed control graph", "DrawSpeedControl", FLAG, 0.0f, 1.0f, 0.0f, 1.0f},
    {"Force a mode", "ForceMode", FLAG, 0.0f, 1.0f, 0.0f, 1.0f},
    {"Forced mode", "ForcedMode", INT, 0.0f, 1.0f, 0.0f, 4.0f},
    {"Rail mode distance", "RailModeDist", INT, 0.0f, 1.0f, 0.0f, NO_LIMIT},
    {"Speed control min error", "SpeedCtrlMinError", FLOAT, 1.0f, 0.01f, 0.0f, 1000.0f},
    {"Speed control max error", "SpeedCtrlMaxError", FLOAT, 20.0f, 0.01f, 0.0f, 1000.0f},
    {"Speed control max reduction", "SpeedCtrlMaxReduction", FLOAT, 0.0f, 0.01f, 0.0f, 1.0f},
    {"Speed control min speed", "SpeedCtrlMinSpeed", FLOAT, 20.0f, 1.0f, 0.0f, 1000.0f},
};

// The component's property as a number (flags as 0 or 1).
float ReadProperty(const ComponentProbe& oProbe, const SettingRow& oRow)
{
    // Read needs the property's exact type as a template argument, hence a branch per kind; the
    // default branch serves INT.
    switch (oRow.eKind)
    {
    case FLOAT:
        return oProbe.Read<float>(oRow.szProperty);
    case FLAG:
        return oProbe.Read<bool>(oRow.szProperty) ? 1.0f : 0.0f;
    default:
        return static_cast<float>(oProbe.Read<int>(oRow.szProperty));
    }
}

// Writes through the named property, not the field, so the component's own rule decides whether
// the setting is written as well. Any value but zero sets a flag, and an integer drops its
// fraction.
void WriteProperty(const ComponentProbe& oProbe, const SettingRow& oRow, float fValue)
{
    switch (oRow.eKind)
    {
    case FLOAT:
        oProbe.Set<float>(oRow.szProperty, fValue);
        break;
    case FLAG:
        oProbe.Set<bool>(oRow.szProperty, fValue != 0.0f);
        break;
    default:
        oProbe.Set<int>(oRow.szProperty, static_cast<int>(fValue));
        break;
    }
}

// A value for row i that no other row has and that each kind can hold (a flag can only be set).
float DistinctValue(const SettingRow& oRow, int i)
{
    // Row 16, a float, gets (16 + 2) * 0.25 = 4.5; row 27, an integer, gets 29; a flag gets 1.
    // Quarters are exact in a float, so the tests can compare without a tolerance. The ranges in
    // the table are not respected: row 19 gets 5.25 although its maximum is 1.
    return oRow.eKind == FLAG ? 1.0f : static_cast<float>(i + 2) * (oRow.eKind == FLOAT ? 0.25f : 1.0f);
}

// A settings manager of the test's own, the editor mode off and no editor notices; all put back after.
class RcAISettingsTest : public testing::Test
{
protected:
    RcAISettingsTest()
    {
        // The root must exist before a component declares its group, and the global pointer must
        // be set before the first PostObjectInit.
        m_oMgr.CreateRoot();
        g_pRcSettingMgr = &m_oMgr;
        EditorNotifier::ClearRecord();
    }
    ~RcAISettingsTest() override
    {
        // The components go first, while the manager they may still listen to is alive and the
        // global pointer is still set.
        m_vProbes.clear();
        g_pRcSettingMgr = nullptr;
        // The game context is a singleton, so an editor mode left on would change how property
        // writes behave in the next test.
        QelGameContext::GetInstance().SetEditorMode(false);
        EditorNotifier::ClearRecord();
    }

    // A new settings component on an actor of that name, through its level life: PostObjectInit, then
    // Start unless bStart is false.
    ComponentProbe& AddSettings(const char* szActor, bool bStart = true)
    {
        // Each probe sits in its own allocation, so references handed out earlier stay valid when
        // the vector grows. Tests with two components rely on that.
        m_vProbes.push_back(std::make_unique<ComponentProbe>(&Core::Testing::Make<RcAISettings>, szActor));
        ComponentProbe& oProbe = *m_vProbes.back();
        oProbe.Get().PostObjectInit(QelGameContext::GetInstance());
        if (bStart)
        {
            oProbe.Get().Start(QelGameContext::GetInstance());
        }
        return oProbe;
    }
    // Runs neither PostObjectInit nor Start, so a test can set properties first, as a level does
    // while loading, and then take the remaining steps itself.
    ComponentProbe& AddUndeclaredSettings(const char* szActor)
    {
        m_vProbes.push_back(std::make_unique<ComponentProbe>(&Core::Testing::Make<RcAISettings>, szActor));
        return *m_vProbes.back();
    }

    // For the actor AIMgr and the first row this gives "AIMgr.AISettings.JamSpeed".
    static std::string FullName(const char* szActor, const SettingRow& oRow)
    {
        return std::string(szActor) + ".AISettings." + oRow.szKey;
    }
    // Null when nothing was declared under that name, which some tests expect. Looks in the
    // fixture's manager directly, so it does not depend on the global pointer.
    const RcSettingValue* Find(const std::string& sName) const
    {
        return m_oMgr.FindSetting(RcSettingMgr::GetSettingId(sName));
    }

    // Declared before the probes because members are destroyed in reverse order.
    RcSettingMgr m_oMgr;
    std::vector<std::unique_ptr<ComponentProbe>> m_vProbes; // destroyed before the manager
};

} // namespace

TEST_F(RcAISettingsTest, PostObjectInitDeclaresEverySettingUnderTheActorsGroupWithThePropertyValues)
{
    // Start is left out on purpose: the declaration has to be complete after PostObjectInit alone.
    ComponentProbe& oProbe = AddSettings("AIMgr", false);
    const auto& oSettings = oProbe.As<RcAISettings>();
    EXPECT_TRUE(oSettings.AreSettingsDeclared());
    EXPECT_EQ(oSettings.GetSettingsOwner(), "AIMgr.AISettings");
    for (const SettingRow& oRow : s_aRows)
    {
        const RcSettingValue* pSetting = Find(FullName("AIMgr", oRow));
        ASSERT_NE(pSetting, nullptr) << oRow.szKey;
        EXPECT_EQ(ReadProperty(oProbe, oRow), oRow.fDefault) << oRow.szProperty;
        // Flags count as integers here; there is no separate setting type for them.
        EXPECT_EQ(pSetting->GetType(), oRow.eKind == FLOAT ? RcSettingValue::E_SETTING_TYPE_FLOAT
                                                           : RcSettingValue::E_SETTING_TYPE_INT)
            << oRow.szKey;
        EXPECT_EQ(pSetting->GetFloatValue(), oRow.fDefault) << oRow.szKey;
        EXPECT_EQ(pSetting->GetStep(), oRow.fStep) << oRow.szKey;
        EXPECT_EQ(pSetting->GetMin(), oRow.fMin) << oRow.szKey;
        EXPECT_EQ(pSetting->GetMax(), oRow.fMax) << oRow.szKey;
    }
    // The declaration follows the table, which is also the order of the menu and the settings file.
    const RcSettingItem* pGroup = Find(FullName("AIMgr", s_aRows[0]))->GetParent();
    ASSERT_NE(pGroup, nullptr);
    // Stops the test on a mismatch, since the loop below indexes the table by child number and
    // would run past its end if the group had more children than rows.
    ASSERT_EQ(pGroup->GetChildCount(), static_cast<int>(std::size(s_aRows)));
    for (int i = 0; i < pGroup->GetChildCount(); ++i)
    {
        EXPECT_EQ(pGroup->GetChild(i)->GetName(), s_aRows[i].szKey);
    }
}

TEST_F(RcAISettingsTest, EachPropertyEditedInTheEditorWritesItsOwnSetting)
{
    ComponentProbe& oProbe = AddSettings("AIMgr");
    QelGameContext::GetInstance().SetEditorMode(true);
    for (int i = 0; i < static_cast<int>(std::size(s_aRows)); ++i)
    {
        const SettingRow& oRow = s_aRows[i];
        // The write must reach both the field and the setting unclamped: row 27 writes 29 and
        // expects 29 back, although the setting's maximum is 4. Only the row's own setting is
        // checked, so two properties wired to each other's keys would show up as wrong values.
        WriteProperty(oProbe, oRow, DistinctValue(oRow, i));
        EXPECT_EQ(ReadProperty(oProbe, oRow), DistinctValue(oRow, i)) << oRow.szProperty;
        EXPECT_EQ(Find(FullName("AIMgr", oRow))->GetFloatValue(), DistinctValue(oRow, i)) << oRow.szProperty;
    }
    // Editing in the editor tells the editor nothing: it made the change itself.
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 0);
}

TEST_F(RcAISettingsTest, PropertiesWriteNoSettingOutsideTheEditorOrBeforeTheDeclaration)
{
    ComponentProbe& oStarted = AddSettings("AIMgr");
    // Outside the editor only the field changes; the setting keeps the declared default of 3.
    oStarted.Set<float>("Big Jam check", 9.0f);
    EXPECT_EQ(oStarted.As<RcAISettings>().m_fBigJamCheck, 9.0f);
    EXPECT_EQ(m_oMgr.GetFloat("AIMgr.AISettings.BigJamCheck"), 3.0f);

    QelGameContext::GetInstance().SetEditorMode(true);
    // Editor mode alone is not enough. Before PostObjectInit the write must neither reach a
    // setting nor create one.
    ComponentProbe& oLoading = AddUndeclaredSettings("Truck");
    oLoading.Set<float>("Big Jam check", 7.0f);
    EXPECT_EQ(oLoading.As<RcAISettings>().m_fBigJamCheck, 7.0f);
    EXPECT_EQ(Find("Truck.AISettings.BigJamCheck"), nullptr);
}

TEST_F(RcAISettingsTest, ChangingOneSettingRereadsEveryFieldOfEveryListener)
{
    // Two groups, so that the test can tell a reread of the changed group from a reread of
    // everything.
    ComponentProbe& oManager = AddSettings("AIMgr");
    ComponentProbe& oTruck = AddSettings("Truck");
    for (int i = 0; i < static_cast<int>(std::size(s_aRows)); ++i)
    {
        WriteProperty(oManager, s_aRows[i], DistinctValue(s_aRows[i], i)); // fields only, outside the editor
        WriteProperty(oTruck, s_aRows[i], DistinctValue(s_aRows[i], i));
    }
    // One changed setting makes the component reread its whole group. The other settings still
    // hold their defaults, so the values written to the fields above are lost: the jam speed goes
    // from 0.5 back to 3.
    m_oMgr.SetFloat("AIMgr.AISettings.ForecastTime", 0.4f);
    for (const SettingRow& oRow : s_aRows)
    {
        const float fExpected = std::string(oRow.szKey) == "ForecastTime" ? 0.4f : oRow.fDefault;
        EXPECT_FLOAT_EQ(ReadProperty(oManager, oRow), fExpected) << oRow.szProperty;
    }
    // The truck's group did not change: its fields keep what was written.
    EXPECT_EQ(oTruck.As<RcAISettings>().m_fForecastTime, DistinctValue(s_aRows[16], 16));
}

TEST_F(RcAISettingsTest, ARealChangeOutsideTheEditorMarksTheActorModifiedButTheStartReadDoesNot)
{
    ComponentProbe& oProbe = AddSettings("AIMgr");
    // Start has already read every setting into the fields by now, and that must not count as a
    // modification.
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 0);
    m_oMgr.SetInt("AIMgr.AISettings.ForceMode", 1);
    EXPECT_TRUE(oProbe.As<RcAISettings>().m_bForceMode);
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 1);
    EXPECT_EQ(EditorNotifier::GetLastModified(), &oProbe.GetActor());

    // In editor mode the field still follows the setting, but the count stays at 1: no second
    // notice is sent.
    QelGameContext::GetInstance().SetEditorMode(true);
    m_oMgr.SetInt("AIMgr.AISettings.ForceMode", 0);
    EXPECT_FALSE(oProbe.As<RcAISettings>().m_bForceMode);
    EXPECT_EQ(EditorNotifier::GetModifiedCount(), 1);
}

TEST_F(RcAISettingsTest, ActorsOfOneNameShareTheGroupAndTheFirstDeclarationKeepsItsValues)
{
    ComponentProbe& oFirst = AddUndeclaredSettings("Truck");
    // Set before PostObjectInit, so 5 becomes the value the group is declared with.
    oFirst.Set<float>("Jammed speed", 5.0f);
    oFirst.Get().PostObjectInit(QelGameContext::GetInstance());
    oFirst.Get().Start(QelGameContext::GetInstance());
    ComponentProbe& oSecond = AddUndeclaredSettings("Truck");
    oSecond.Set<float>("Jammed speed", 7.0f);
    // The group already exists, so this declaration leaves its 5 in place, and the Start below
    // replaces the second component's own 7 with it.
    oSecond.Get().PostObjectInit(QelGameContext::GetInstance());
    oSecond.Get().Start(QelGameContext::GetInstance());
    EXPECT_EQ(oSecond.As<RcAISettings>().m_fJamSpeed, 5.0f);

    // Both components listen to the shared group, so one change reaches both.
    m_oMgr.SetFloat("Truck.AISettings.JamSpeed", 6.0f);
    EXPECT_EQ(oFirst.As<RcAISettings>().m_fJamSpeed, 6.0f);
    EXPECT_EQ(oSecond.As<RcAISettings>().m_fJamSpeed, 6.0f);
}

TEST_F(RcAISettingsTest, ALevelLoadedAgainStartsFromTheLastTunedValues)
{
    AddSettings("AIMgr");
    m_oMgr.SetFloat("AIMgr.AISettings.MinForecastDist", 35.0f);
    m_vProbes.clear();                                          // the level goes; the tree stays
    m_oMgr.SetFloat("AIMgr.AISettings.MinForecastDist", 36.0f); // nobody left to tell

    // The new component brings the default of 20, but the group is still in the tree, so its
    // declaration changes nothing and Start reads 36.
    ComponentProbe& oAgain = AddSettings("AIMgr");
    EXPECT_EQ(oAgain.As<RcAISettings>().m_fMinForecastDist, 36.0f);
}

TEST_F(RcAISettingsTest, AnActorExcludedFromSettingsKeepsItsPropertyValues)
{
    ComponentProbe& oProbe = AddUndeclaredSettings("AIMgr");
    // Has to come before PostObjectInit, which is where the component would otherwise declare its
    // settings.
    oProbe.GetActor().SetExcludedFromSettings(true);
    oProbe.Set<float>("Forecast time", 0.45f);
    // The group therefore exists with the default forecast time of 0.55. The excluded component
    // must ignore it, so keeping 0.45 shows that Start read nothing.
    AddSettings("AIMgr"); // another actor of the name declares the group
    oProbe.Get().PostObjectInit(QelGameContext::GetInstance());
    oProbe.Get().Start(QelGameContext::GetInstance());

    const auto& oSettings = oProbe.As<RcAISettings>();
    EXPECT_FALSE(oSettings.AreSettingsDeclared());
    EXPECT_EQ(oSettings.m_fForecastTime, 0.45f);
    EXPECT_EQ(oSettings.m_fPIDIntegralDuration, 0.3f);
    // Nor does it listen: a change to the shared setting passes it by.
    m_oMgr.SetFloat("AIMgr.AISettings.ForecastTime", 0.2f);
    EXPECT_EQ(oSettings.m_fForecastTime, 0.45f);

    // The other direction is closed too. Even in editor mode its property write stays out of the
    // setting, which keeps 0.2.
    QelGameContext::GetInstance().SetEditorMode(true);
    oProbe.Set<float>("Forecast time", 0.5f);
    EXPECT_EQ(m_oMgr.GetFloat("AIMgr.AISettings.ForecastTime"), 0.2f);
}

TEST_F(RcAISettingsTest, WithoutASettingsManagerTheFieldsKeepTheirPropertyValues)
{
    // Cleared before the component is built, so PostObjectInit, Start and the later destruction
    // all run without a manager.
    g_pRcSettingMgr = nullptr;
    ComponentProbe& oProbe = AddUndeclaredSettings("AIMgr");
    oProbe.Set<int>("Forced mode", 3);
    oProbe.Get().PostObjectInit(QelGameContext::GetInstance());
    oProbe.Get().Start(QelGameContext::GetInstance());
    EXPECT_FALSE(oProbe.As<RcAISettings>().AreSettingsDeclared());
    EXPECT_EQ(oProbe.As<RcAISettings>().m_iForcedMode, 3);
    EXPECT_EQ(oProbe.As<RcAISettings>().m_fJamSpeed, 3.0f);
}

TEST_F(RcAISettingsTest, TheTuningMenuCannotForceModeFive)
{
    ComponentProbe& oProbe = AddSettings("AIMgr");
    // Asks the manager directly, because the fixture's Find returns a const pointer and the value
    // is to be changed here.
    RcSettingValue* pForcedMode =
        m_oMgr.FindSetting(RcSettingMgr::GetSettingId("AIMgr.AISettings.ForcedMode"));
    ASSERT_NE(pForcedMode, nullptr);
    // The setting's range is 0 to 4, so 5 is clamped before the listener reads it and the field
    // receives 4.
    pForcedMode->SetIntValue(5);
    EXPECT_EQ(oProbe.As<RcAISettings>().m_iForcedMode, 4);
    pForcedMode->SetIntValue(2);
    EXPECT_EQ(oProbe.As<RcAISettings>().m_iForcedMode, 2);
}

TEST_F(RcAISettingsTest, StopAndDestructionLeaveNoListenerBehind)
{
    ComponentProbe& oProbe = AddSettings("AIMgr");
    // Restarting many times must not use up the setting's listener slots.
    for (int i = 0; i < 2 * RcSettingValue::LISTENER_COUNT; ++i)
    {
        // Two cycles for every listener slot: if Stop gave nothing back, the slots would run out
        // halfway and the component added next could not listen.
        oProbe.Get().Stop(QelGameContext::GetInstance());
        oProbe.Get().Start(QelGameContext::GetInstance());
    }
    ComponentProbe& oOther = AddSettings("AIMgr");
    m_oMgr.SetFloat("AIMgr.AISettings.JamSpeed", 4.0f);
    EXPECT_EQ(oOther.As<RcAISettings>().m_fJamSpeed, 4.0f);

    // A stopped component misses the change to 4.5 and keeps 4. Starting it again rereads the tree
    // and catches up.
    oProbe.Get().Stop(QelGameContext::GetInstance());
    m_oMgr.SetFloat("AIMgr.AISettings.JamSpeed", 4.5f);
    EXPECT_EQ(oProbe.As<RcAISettings>().m_fJamSpeed, 4.0f);
    oProbe.Get().Start(QelGameContext::GetInstance());
    EXPECT_EQ(oProbe.As<RcAISettings>().m_fJamSpeed, 4.5f);

    m_vProbes.clear(); // destroyed while listening: a later change must reach no one
    m_oMgr.SetFloat("AIMgr.AISettings.JamSpeed", 5.0f);
    EXPECT_EQ(m_oMgr.GetFloat("AIMgr.AISettings.JamSpeed"), 5.0f);
}

namespace
{

// The manager's actor comes first and the truck second; the test finds them by that index. The
// truck names no properties, so it shows the defaults.
const char* const s_szAiLevel = R"(
Actors = {
  { Name = "AIMgr",
    Components = { { Class = "RcAISettings",
      Properties = { ["Forecast time"] = 0.4, ["Force a mode"] = true, ["Forced mode"] = 2 } } },
  },
  { Name = "Truck", Components = { { Class = "RcAISettings" } } },
}
)";

// A level of the test's own with a settings component on the manager's actor and one on a truck, the
// settings class known to the factory and a settings manager for the level's life.
class RcAISettingsLevelTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The class must be registered before a level is loaded,
        // since the level text refers to it by this name.
        EngineFixture::SetUp();
        GameServices::ObjectFactory::GetInstance().RegisterComponentIntern(
            new GameServices::ComponentCreator<RcAISettings>(), "RcAISettings");
        m_oMgr.CreateRoot();
        g_pRcSettingMgr = &m_oMgr;
    }
    void TearDown() override
    {
        // The test's level is a local and is already gone here, so its components were destroyed
        // with the manager still in place. The pointer is cleared before the manager itself goes.
        g_pRcSettingMgr = nullptr;
        EditorNotifier::ClearRecord();
        EngineFixture::TearDown();
    }

    RcSettingMgr m_oMgr;
};

} // namespace

TEST_F(RcAISettingsLevelTest, ALoadedLevelPublishesItsValuesAndTheTuningReachesTheRunningLevel)
{
    m_oData.WriteFile("Levels/Ai.clm", s_szAiLevel);
    // The path is in upper case while the file was written in mixed case, so loading relies on the
    // two being matched.
    GameServices::Level oLevel("DATA:/LEVELS/AI.CLM");
    ASSERT_EQ(GameServices::LevelLoader::Load(oLevel.GetPath(), oLevel), 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    // This order matters: PostObjectInit declares the settings from the loaded properties, then
    // StartActors reads them back and begins listening.
    ASSERT_EQ(oLevel.PostObjectInit(QelGameContext::GetInstance()), 0);
    ASSERT_EQ(oLevel.StartActors(), 0);

    const auto* pManager = oLevel.GetRootActors()[0]->GetComponent<RcAISettings>();
    const auto* pTruck = oLevel.GetRootActors()[1]->GetComponent<RcAISettings>();
    ASSERT_NE(pManager, nullptr);
    ASSERT_NE(pTruck, nullptr);
    // The level's own 0.4 must have been published, not the default of 0.55, which the truck's
    // separate group still shows below.
    EXPECT_FLOAT_EQ(m_oMgr.GetFloat("AIMgr.AISettings.ForecastTime"), 0.4f);
    EXPECT_EQ(m_oMgr.GetInt("AIMgr.AISettings.ForcedMode"), 2);
    EXPECT_FLOAT_EQ(pManager->m_fForecastTime, 0.4f);
    EXPECT_TRUE(pManager->m_bForceMode);
    EXPECT_FLOAT_EQ(m_oMgr.GetFloat("Truck.AISettings.ForecastTime"), 0.55f);

    // Tunes the truck alone while the level runs. The manager's actor has its own group and keeps
    // the default of 0.09.
    m_oMgr.SetFloat("Truck.AISettings.PIDIntegral", 0.12f);
    EXPECT_FLOAT_EQ(pTruck->m_fPIDIntegral, 0.12f);
    EXPECT_FLOAT_EQ(pManager->m_fPIDIntegral, 0.09f);
}
