/*
 * Checks the racing vehicle components through their property layer. A test puts a component on an
 * actor, sends a value in as level text or through a typed property, then looks at the stored
 * field, the reports or the settings that result. The first two tests look at type records and
 * start values instead. The data check reports pile up in shared state, so they are cleared before
 * a write whose own report is to be judged. The last test also depends on the global setting
 * manager pointer and the editor mode, which must both be in place before the property is written.
 */
#include "Common/Racing/Controller/RcController.h"
#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Controller/RcNetworkController.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Effects/RcGhostRecord.h"
#include "Common/Racing/Effects/RcSkidMarks.h"
#include "Common/Racing/Effects/RcVehicleGhost.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Sound/RcVehicleSnd.h"
#include "Common/Racing/Vehicle/RcArcadeGearBox.h"
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Common/Racing/Vehicle/RcSimuGearBox.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MemberTraits.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Corvane;

namespace
{

using Core::Testing::FindProperty;
using Core::Testing::Make;
using Core::Testing::MakeFunction;
using Core::Testing::ReadProperties;
using Core::Testing::WriteProperties;

class VehicleClassesTest : public Core::Testing::EngineFixture
{
};

// Both wheel rows compare their whole written text with this, so the order of the properties, the
// spacing and the trailing comma and space all count. A property added to the wheel base, or a
// changed start value, has to be mirrored here.
const char* const s_szWheelStart =
    "[\"Side\"] = \"Center\", [\"Axle\"] = \"Center\", [\"Motorized\"] = false, [\"Steering enabled\"] = "
    "false, "
    "[\"Offset\"] = {0, 0, 0}, [\"Radius\"] = 0, [\"Physic to mesh offset\"] = {0, 0, 0}, "
    "[\"Suspension spring\"] = 0, [\"Suspension damping\"] = 0, [\"Suspension max compression\"] = 0, "
    "[\"Normal grip\"] = {0, 0}, [\"Collision grip\"] = {0, 0}, [\"Drift grip\"] = {0, 0}, "
    "[\"Mirror mesh\"] = false, ";

} // namespace

// The registry dump holds the start values of the properties each registered class declares. The wheel's
// properties are declared by its base, which is never registered, so they are checked here, with the
// controllers' base.
TEST_F(VehicleClassesTest, UnregisteredBasesHaveTheirRecordsAndTheirPropertiesStartValues)
{
    struct Case
    {
        const char* szType;
        const char* szParent;
        MakeFunction pfnMake;
        // An empty text means that the component writes no properties.
        std::string sStartValues;
    };
    // The generic wheel expects the same text as its base, so a property declared by the derived
    // class itself would make its row fail.
    const Case aCases[] = {
        {"RcController", "Corvane::GameServices::Component", &Make<RcController>, ""},
        {"RcPhysicWheel", "Corvane::GameServices::Component", &Make<RcPhysicWheel>, s_szWheelStart},
        {"RcGenericPhysicWheel", "RcPhysicWheel", &Make<RcGenericPhysicWheel>, s_szWheelStart},
    };
    for (const Case& oCase : aCases)
    {
        // The checks below do not stop the loop when they fail, so the trace tells which class a
        // failure belongs to.
        SCOPED_TRACE(oCase.szType);
        // Declared before the component so that it is destroyed after it: the component is made on
        // this actor.
        GameServices::Actor oActor("Truck07", 1, nullptr);
        std::unique_ptr<GameServices::Component> pComponent = oCase.pfnMake(oActor);
        EXPECT_STREQ(pComponent->GetTypeInfo()->GetTypeName(), oCase.szType);
        EXPECT_STREQ(pComponent->GetTypeInfo()->GetParent()->GetTypeName(), oCase.szParent);
        EXPECT_EQ(WriteProperties(*pComponent), oCase.sStartValues);
    }
}

// The two bases with pure operations are never made: only their records are there for their children.
TEST_F(VehicleClassesTest, AbstractBasesHaveRecordsUnderTheComponentWithNoPropertiesOfTheirOwn)
{
    // The records are fetched before their member maps are built and read afterwards, so the test
    // relies on the build filling in these same records.
    const Core::TYPE_INFO* aRecords[] = {RcGearBox::GetStaticTypeInfo(),
                                         RcVehiclePhysic::GetStaticTypeInfo()};
    const char* aNames[] = {"RcGearBox", "RcVehiclePhysic"};
    // No instance is made here, so the maps are built by hand before they are asked for.
    RcGearBox::BuildMemberMap();
    RcVehiclePhysic::BuildMemberMap();
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_STREQ(aRecords[i]->GetTypeName(), aNames[i]);
        EXPECT_STREQ(aRecords[i]->GetParent()->GetTypeName(), "Corvane::GameServices::Component");
        // A missing map has to end the test here, because the next line dereferences it. An empty
        // map is a different thing and is what is expected.
        ASSERT_NE(aRecords[i]->GetMemberMap(), nullptr) << aNames[i];
        EXPECT_EQ(aRecords[i]->GetMemberMap()->GetCount(), 0u) << aNames[i];
    }
}

// Past the bound a size is refused and the ring keeps the size it had: it is allocated whole at start.
TEST_F(VehicleClassesTest, ThePoolOfSkidMarkQuadsHoldsAtLeastOneQuadAndAtMostTheBound)
{
    // Pairs of written and stored size. One component takes the rows in turn, so their order
    // matters: the bound plus one is refused and leaves the bound from the row before. Writing 64
    // again then gives the last row a kept size that differs from the bound, so that 2147483647
    // leaving 64 shows a refusal and not a cut down to the bound.
    const std::pair<int, int> aCases[] = {{0, 1},
                                          {-4, 1},
                                          {1, 1},
                                          {64, 64},
                                          {RcSkidMarks::s_iMaxPoolSize, RcSkidMarks::s_iMaxPoolSize},
                                          {RcSkidMarks::s_iMaxPoolSize + 1, RcSkidMarks::s_iMaxPoolSize},
                                          {64, 64},
                                          {2147483647, 64}};
    GameServices::Actor oWheel("WheelFL", 1, nullptr);
    std::unique_ptr<GameServices::Component> pMarks = Make<RcSkidMarks>(oWheel);
    for (const auto& [iWritten, iStored] : aCases)
    {
        // Drops what an earlier row reported, so that the check below sees this write alone.
        Core::DataCheck::ClearReports();
        FindProperty<int>(*pMarks, "Pool size")->SetValue(pMarks.get(), iWritten);
        EXPECT_EQ(static_cast<RcSkidMarks&>(*pMarks).m_iPoolSize, iStored) << iWritten;
        // Only a size past the bound is reported. Raising 0 or -4 to 1 is silent.
        EXPECT_EQ(Core::DataCheck::GetReports().empty(), iWritten <= RcSkidMarks::s_iMaxPoolSize) << iWritten;
    }
}

TEST_F(VehicleClassesTest, AWheelKeepsItsCircumferenceAndOnlyFrontWheelsSteer)
{
    GameServices::Actor oWheel("WheelFL", 1, nullptr);
    std::unique_ptr<GameServices::Component> pComponent = Make<RcGenericPhysicWheel>(oWheel);
    auto& oPhysicWheel = static_cast<RcPhysicWheel&>(*pComponent);

    // One read sets both properties: the radius of 0.5 must bring the circumference to about
    // 3.1416, and the front axle must turn steering on.
    ASSERT_TRUE(ReadProperties(oPhysicWheel, "{ Radius = 0.5, Axle = 'Front' }"));
    EXPECT_FLOAT_EQ(oPhysicWheel.m_fCircumference, Math::TWO_PI * 0.5f);
    EXPECT_TRUE(oPhysicWheel.m_bSteeringEnabled);

    // The wheel is on the front axle when the loop starts, so the flag has to change at each step:
    // off for Rear, on for Front, off for Center. A flag left over from the step before would be
    // noticed.
    const std::pair<const char*, bool> aAxles[] = {{"Rear", false}, {"Front", true}, {"Center", false}};
    for (const auto& [szAxle, bSteers] : aAxles)
    {
        ASSERT_TRUE(ReadProperties(oPhysicWheel, std::string("{ Axle = '") + szAxle + "' }"));
        EXPECT_EQ(oPhysicWheel.m_bSteeringEnabled, bSteers) << szAxle;
    }
    // A level may switch steering back on for a rear wheel: the property follows the axle only when set.
    ASSERT_TRUE(ReadProperties(oPhysicWheel, "{ Axle = 'Rear', ['Steering enabled'] = true }"));
    // The rear axle alone would switch steering off, as the loop above shows, so the explicit
    // value has to win when both stand in the same text.
    EXPECT_TRUE(oPhysicWheel.m_bSteeringEnabled);
}

TEST_F(VehicleClassesTest, ANewBrakingTimeKeepsTheTopSpeedItBrakesFrom)
{
    // The expected deceleration is the old one times the old time over the new time: 10 * 2 / 4 =
    // 5 and 10 * 2 / 1 = 20. For a new time of 0 it stays at 10, although the time itself is
    // stored as 0.
    struct Case
    {
        float fOldTime;
        float fNewTime;
        float fExpectedDeceleration;
    };
    // 10 m/s² over 2 s brakes from 20 m/s: over 4 s that is 5 m/s². No time has no deceleration to scale.
    const Case aCases[] = {{2.0f, 4.0f, 5.0f}, {2.0f, 1.0f, 20.0f}, {2.0f, 0.0f, 10.0f}};
    for (const Case& oCase : aCases)
    {
        // A fresh component for each row, since the rescaled deceleration of one row would
        // otherwise be the starting point of the next.
        GameServices::Actor oActor("Truck07", 1, nullptr);
        RcVehicleCarac oCarac(oActor, GameServices::CreationDesc{});
        // The component is constructed directly here, not through Make, so its members are
        // registered before a property is looked up by name.
        oCarac.RegisterMyStaticMember();
        // The starting pair is put straight into the fields. Going through the property would
        // already rescale the deceleration during the set-up.
        oCarac.m_fBrakingTime = oCase.fOldTime;
        oCarac.m_fBrakingDeceleration = 10.0f;
        FindProperty<float>(oCarac, "Braking time from top speed")->SetValue(&oCarac, oCase.fNewTime);
        EXPECT_EQ(oCarac.m_fBrakingTime, oCase.fNewTime);
        EXPECT_FLOAT_EQ(oCarac.m_fBrakingDeceleration, oCase.fExpectedDeceleration) << oCase.fNewTime;
    }
}

TEST_F(VehicleClassesTest, AnEnumerationRefusesWhatIsNoChoiceOfItsOwnTable)
{
    struct Case
    {
        MakeFunction pfnMake;
        const char* szProperty;
        const char* szLevelValue;
        // The start value of the property, which must survive both the refused text and the
        // refused setter call.
        const char* szKept;
        Core::GenericStringEnum oForeign; // a choice of another enumeration
    };
    // Held as the generic type that the property setters take, so the compiler lets a choice of
    // the wrong table through and the refusal has to happen at run time.
    const Core::GenericStringEnum oLeft = WheelSide(WheelSide::E_SIDE_LEFT);
    const Core::GenericStringEnum oHuman = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    // Some rows use a word that is valid elsewhere: Front is an axle but not a side. For Drift
    // Style the foreign choice comes from the Control table of the same vehicle class, so
    // belonging to the same component is not enough.
    const Case aCases[] = {
        {&Make<RcVehicle>, "Control", "Robot", "AI", oLeft},
        {&Make<RcVehicle>, "Control", "The end", "AI", oLeft},
        {&Make<RcVehicle>, "Drift Style", "Arcade", "Handbrake", oHuman},
        {&Make<RcGenericPhysicWheel>, "Side", "Front", "Center", oHuman},
        {&Make<RcGenericPhysicWheel>, "Axle", "Left", "Center", oHuman},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.szProperty) + " = " + oCase.szLevelValue);
        GameServices::Actor oActor("Truck07", 1, nullptr);
        std::unique_ptr<GameServices::Component> pComponent = oCase.pfnMake(oActor);
        const Core::MemberTraits<Core::GenericStringEnum>* pProperty =
            FindProperty<Core::GenericStringEnum>(*pComponent, oCase.szProperty);
        // The pointer is dereferenced several times below, so a property that is not found ends
        // the test here.
        ASSERT_NE(pProperty, nullptr);

        Core::DataCheck::ClearReports();
        // First route, the level text: the read has to return false, leave a report and keep the
        // old value.
        EXPECT_FALSE(ReadProperties(*pComponent, std::string("{ [\"") + oCase.szProperty + "\"] = \"" +
                                                     oCase.szLevelValue + "\" }"));
        EXPECT_FALSE(Core::DataCheck::GetReports().empty());
        EXPECT_EQ(pProperty->GetValue(pComponent.get()).GetName(), Core::StringId(oCase.szKept));

        // A choice of another enumeration, as a script could hand one over, is refused by the setter.
        Core::DataCheck::ClearReports();
        pProperty->SetValue(pComponent.get(), oCase.oForeign);
        // The reports were cleared after the text route, so this one can only come from the
        // setter.
        EXPECT_FALSE(Core::DataCheck::GetReports().empty());
        EXPECT_EQ(pProperty->GetValue(pComponent.get()).GetName(), Core::StringId(oCase.szKept));
    }
}

TEST_F(VehicleClassesTest, ControlAndDriftStyleTakeEveryChoiceOfTheirTables)
{
    GameServices::Actor oActor("Truck07", 1, nullptr);
    RcVehicle oVehicle(oActor, GameServices::CreationDesc{});
    oVehicle.RegisterMyStaticMember();
    // The numbers pin the enumeration values as well as the names, so reordering the enumeration
    // makes this test fail even if the names still read correctly.
    const std::pair<const char*, int> aControls[] = {{"Human", 0}, {"AI", 1}, {"Network", 2}};
    for (const auto& [szName, iValue] : aControls)
    {
        ASSERT_TRUE(ReadProperties(oVehicle, std::string("{ Control = '") + szName + "' }"));
        EXPECT_EQ(static_cast<int>(oVehicle.GetControl()), iValue) << szName;
    }
    const std::pair<const char*, int> aStyles[] = {
        {"None", 0}, {"Handbrake", 1}, {"Brake", 2}, {"Brake_Handbrake", 3}, {"Arcade_Drift", 4}};
    for (const auto& [szName, iValue] : aStyles)
    {
        ASSERT_TRUE(ReadProperties(oVehicle, std::string("{ ['Drift Style'] = '") + szName + "' }"));
        EXPECT_EQ(static_cast<int>(oVehicle.GetDriftStyle()), iValue) << szName;
    }
    // Nothing clears the reports during this test, so this one check covers the eight reads above.
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

// The tuning menu and the settings file follow what the editor sets: each tunable property writes the
// settings of its key, under the group its class forms from the actor names, in editor mode only.
TEST_F(VehicleClassesTest, TunablePropertiesWriteTheSettingsOfTheirKeysInEditorMode)
{
    struct Case
    {
        MakeFunction pfnMake;
        bool bOnWheel;                                // the component sits on the wheel actor "WheelFL"
        void (*pfnDeclare)(GameServices::Component&); // what the class does once it declared its settings
        const char* szProperty;
        const char* szLevelValue;
        // Full setting names with the values expected in editor mode. A property with several
        // components lists one setting per component.
        std::vector<std::pair<std::string, float>> vSettings;
    };
    // The settings group is declared with its owner and an empty list, because the test declares
    // the settings it needs on the manager itself. The lambda captures nothing, which is what lets
    // it convert to the plain function pointer in the case.
    auto pfnCarac = [](GameServices::Component& o)
    {
        auto& oCarac = static_cast<RcVehicleCarac&>(o);
        oCarac.m_xSettings.Declare(oCarac.GetSettingsOwner(), {});
    };
    auto pfnPhysic = [](GameServices::Component& o)
    {
        auto& oSettings = static_cast<RcVehiclePhysicSettings&>(o);
        oSettings.m_xSettings.Declare(oSettings.GetSettingsOwner(), {});
    };
    auto pfnWheel = [](GameServices::Component& o)
    {
        auto& oWheel = static_cast<RcPhysicWheel&>(o);
        oWheel.m_xSettings.Declare(oWheel.GetSettingsOwner(), {});
    };
    auto pfnMarks = [](GameServices::Component& o)
    {
        auto& oMarks = static_cast<RcSkidMarks&>(o);
        oMarks.m_xSettings.Declare(oMarks.GetSettingsOwner(), {});
    };
    // The sound component has no group to declare here: its initialised flag is set instead.
    auto pfnSound = [](GameServices::Component& o) { static_cast<RcVehicleSnd&>(o).m_bInitialised = true; };
    // The prefixes start with the vehicle actor, followed by the wheel actor for components that
    // sit on a wheel. The last part is not always the class name: the generic wheel writes under
    // RcPhysicWheel and the sound under RcSound.
    const std::string sCarac = "Truck07.RcVehicleCarac.";
    const std::string sPhysic = "Truck07.PhysicSettings.";
    const std::string sWheel = "Truck07.WheelFL.RcPhysicWheel.";
    const std::string sMarks = "Truck07.WheelFL.RcSkidMarks.";
    const std::string sSound = "Truck07.RcSound.";
    // The rows cover the different shapes of value. A plain number gives one setting, a pair such
    // as {5, 14} gives .0 = 5 and .1 = 14, a vector gives .x, .y and .z, and true becomes 1. The
    // key can differ from the property name, as DriftRatioMax writes Drift.MaxRatio.
    const Case aCases[] = {
        {&Make<RcVehicleCarac>,
         false,
         pfnCarac,
         "Deceleration time from top speed",
         "3",
         {{sCarac + "DecelerationTime", 3}}},
        {&Make<RcVehicleCarac>,
         false,
         pfnCarac,
         "TurningRadius",
         "{5, 14}",
         {{sCarac + "TurningRadius.0", 5}, {sCarac + "TurningRadius.1", 14}}},
        {&Make<RcVehiclePhysicSettings>,
         false,
         pfnPhysic,
         "Mass size",
         "{1.5, 4, 2}",
         {{sPhysic + "MassSize.x", 1.5f}, {sPhysic + "MassSize.y", 4}, {sPhysic + "MassSize.z", 2}}},
        {&Make<RcVehiclePhysicSettings>,
         false,
         pfnPhysic,
         "Auto incline (for bikes)",
         "true",
         {{sPhysic + "AutoIncline", 1}}},
        {&Make<RcVehiclePhysicSettings>,
         false,
         pfnPhysic,
         "DriftRatioMax",
         "8",
         {{sPhysic + "Drift.MaxRatio", 8}}},
        {&Make<RcVehiclePhysicSettings>,
         false,
         pfnPhysic,
         "Surface noise",
         "{0.5}",
         {{sPhysic + "MaterialNoise.0", 0.5f}}},
        {&Make<RcGenericPhysicWheel>,
         true,
         pfnWheel,
         "Drift grip",
         "{0.8, 1.2}",
         {{sWheel + "DriftGrip.x", 0.8f}, {sWheel + "DriftGrip.y", 1.2f}}},
        {&Make<RcGenericPhysicWheel>,
         true,
         pfnWheel,
         "Suspension max compression",
         "0.3",
         {{sWheel + "Suspension.maxCompression", 0.3f}}},
        {&Make<RcGenericPhysicWheel>,
         true,
         pfnWheel,
         "Steering enabled",
         "true",
         {{sWheel + "SteeringEnabled", 1}}},
        {&Make<RcSkidMarks>,
         true,
         pfnMarks,
         "Offset",
         "{0.1, 0.2, 0.3}",
         {{sMarks + "Offset.x", 0.1f}, {sMarks + "Offset.y", 0.2f}, {sMarks + "Offset.z", 0.3f}}},
        {&Make<RcSkidMarks>, true, pfnMarks, "Quads length", "0.5", {{sMarks + "Length", 0.5f}}},
        {&Make<RcVehicleSnd>, false, pfnSound, "Collision2 gain", "0.7", {{sSound + "Collision2Gain", 0.7f}}},
        {&Make<RcVehicleSnd>,
         false,
         pfnSound,
         "Surface max pitch",
         "{2, 3}",
         {{sSound + "SurfaceMaxPitch.0", 2}, {sSound + "SurfaceMaxPitch.1", 3}}},
    };
    for (const bool bEditorMode : {false, true})
    {
        for (const Case& oCase : aCases)
        {
            SCOPED_TRACE(std::string(oCase.szProperty) + (bEditorMode ? " in editor mode" : " in game mode"));
            // A new manager for each run, so that values written by an earlier row or mode cannot
            // satisfy the checks.
            RcSettingMgr oSettings;
            oSettings.CreateRoot();
            // The global points at a local object, so it must be reset before this scope ends.
            g_pRcSettingMgr = &oSettings;
            QelGameContext::GetInstance().SetEditorMode(bEditorMode);
            for (const auto& [sName, fValue] : oCase.vSettings)
            {
                // The start value of -1 is one that no row writes, so an untouched setting can be
                // told from a written one.
                oSettings.DeclareSetting(sName, RcSettingValue::E_SETTING_TYPE_FLOAT, -1.0f, 0.1f, -100.0f,
                                         100.0f);
            }
            GameServices::Actor oVehicle("Truck07", 1, nullptr);
            // The vehicle takes ownership of the wheel and the raw pointer is only for use here.
            // The wheel must be a child of the vehicle for its settings to fall under
            // "Truck07.WheelFL.".
            GameServices::Actor* pWheel =
                oVehicle.AddChild(std::make_unique<GameServices::Actor>("WheelFL", 2, nullptr));
            std::unique_ptr<GameServices::Component> pComponent =
                oCase.pfnMake(oCase.bOnWheel ? *pWheel : oVehicle);
            // This has to come before the read, because it puts the component in the state in
            // which a property write is expected to reach the settings.
            oCase.pfnDeclare(*pComponent);

            // The read must succeed in both modes: the mode decides only whether the settings
            // follow.
            EXPECT_TRUE(ReadProperties(*pComponent, std::string("{ [\"") + oCase.szProperty +
                                                        "\"] = " + oCase.szLevelValue + " }"));
            for (const auto& [sName, fValue] : oCase.vSettings)
            {
                // For TurningRadius, editor mode must give 5 and 14, while game mode must leave
                // both settings at -1.
                EXPECT_FLOAT_EQ(oSettings.GetFloat(sName), bEditorMode ? fValue : -1.0f) << sName;
            }
            // Reset while the manager is still alive. The component and the actors are destroyed
            // after this line, so they go away with no manager set.
            g_pRcSettingMgr = nullptr;
        }
    }
}
