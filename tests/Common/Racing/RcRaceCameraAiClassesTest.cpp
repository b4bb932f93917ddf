// The race, camera and AI classes of the racing framework: their type records and the properties they
// start with, as a level file stores them; then the setters that do more than store.

#include "Common/Racing/RcAISettings.h"
#include "Common/Racing/RcActorPath.h"
#include "Common/Racing/RcAiMgr.h"
#include "Common/Racing/RcBorderGenerator.h"
#include "Common/Racing/RcCameraModeMgr.h"
#include "Common/Racing/RcCatchUp.h"
#include "Common/Racing/RcFastPathComp.h"
#include "Common/Racing/RcFastValuePathComp.h"
#include "Common/Racing/RcForeCaster.h"
#include "Common/Racing/RcGarageManager.h"
#include "Common/Racing/RcLearner.h"
#include "Common/Racing/RcLevelCubeMap.h"
#include "Common/Racing/RcMultiPath.h"
#include "Common/Racing/RcMultiPathSection.h"
#include "Common/Racing/RcPathRecorder.h"
#include "Common/Racing/RcPortalAction.h"
#include "Common/Racing/RcPortalTrigger.h"
#include "Common/Racing/RcRace.h"
#include "Common/Racing/RcRacePath.h"
#include "Common/Racing/RcRespawnChecker.h"
#include "Common/Racing/RcRigidbodyElement.h"
#include "Common/Racing/RcScenaricCamera.h"
#include "Common/Racing/RcSpringCamera.h"
#include "Common/Racing/RcStartPos.h"
#include "Common/Racing/RcStartRace.h"
#include "Common/Racing/RcVehicleRaceStats.h"
#include "Common/Racing/RcViewCamera.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Math/Vector3.h"
#include "tests/Support/ComponentProbe.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

using namespace Corvane;

namespace
{

using Core::Testing::ComponentProbe;
using Core::Testing::MakeComponent;
using Core::Testing::MakeComponentFunction;

struct ClassCase
{
    const char* szTypeName;
    const char* szParentName;
    MakeComponentFunction pfnMake;
    const char* szStartProperties; // every property with its start value, as the level writer writes it
};

void PrintTo(const ClassCase& oCase, std::ostream* pStream)
{
    *pStream << oCase.szTypeName;
}

const ClassCase s_aClasses[] = {
    {"RcVehicleRaceStats", "Corvane::GameServices::Component", &MakeComponent<RcVehicleRaceStats>, ""},
    {"RcRace", "Corvane::GameServices::Component", &MakeComponent<RcRace>,
     R"(["NbLaps"] = 0, )"
     R"(["NbCheckPoints"] = 0, )"
     R"(["Path"] = 0, )"
     R"(["Music"] = "", )"
     R"(["Music gain"] = 0, )"
     R"(["(Editor) Play Alone"] = false, )"
     R"(["(Editor) Config IA"] = false, )"
     R"(["(Editor) No Reverse"] = false, )"},
    {"RcPortalAction", "Corvane::GameServices::TriggerAction", &MakeComponent<RcPortalAction>,
     R"(["Race"] = 0, )"
     R"(["Type"] = "StartLine", )"
     R"(["ID"] = -1, )"},
    {"RcPortalTrigger", "Corvane::GameServices::TriggerBase", &MakeComponent<RcPortalTrigger>,
     R"(["Type"] = "Vertical", )"
     R"(["Side"] = "None", )"},
    {"RcAiMgr", "Corvane::GameServices::Component", &MakeComponent<RcAiMgr>, ""},
    {"RcRespawnChecker", "Corvane::GameServices::Component", &MakeComponent<RcRespawnChecker>,
     R"(["Respawn when touching deadly surface"] = false, )"
     R"(["Respawn when under sea level"] = false, )"
     R"(["Sea level"] = 0, )"
     R"(["Respawn when upside down"] = false, )"
     R"(["Respawn when rolling on walls"] = false, )"
     R"(["Roll on the wall delay"] = 0, )"
     R"(["Respawn when in hyperspace"] = false, )"
     R"(["Hyperspace height"] = 0, )"},
    {"RcViewCamera", "Corvane::GameServices::Component", &MakeComponent<RcViewCamera>,
     R"(["Offset"] = {0, 0, 0}, )"
     R"(["Distance"] = 0, )"
     R"(["Yaw"] = 0, )"
     R"(["Pitch"] = 0, )"},
    {"RcSpringCamera", "Corvane::GameServices::Component", &MakeComponent<RcSpringCamera>,
     R"(["Pitch Target Value"] = 0, )"
     R"(["Pitch Elasticity"] = 0, )"
     R"(["Pitch Sponginess"] = 0, )"
     R"(["Pitch MaxExtent"] = 0, )"
     R"(["Yaw Target Value"] = 0, )"
     R"(["Yaw Elasticity"] = 0, )"
     R"(["Yaw Sponginess"] = 0, )"
     R"(["Yaw MaxExtent"] = 0, )"
     R"(["Distance Target Value"] = 0, )"
     R"(["Distance Elasticity"] = 0, )"
     R"(["Distance Sponginess"] = 0, )"
     R"(["Distance MaxExtent"] = 0, )"
     R"(["Focale normale"] = 0, )"
     R"(["Focale boosted"] = 0, )"
     R"(["Focale change delay"] = 0, )"
     R"(["Focale restore delay"] = 0, )"},
    {"RcScenaricCamera", "Corvane::GameServices::Component", &MakeComponent<RcScenaricCamera>,
     R"(["Enabled"] = 0, )"
     R"(["FollowTarget"] = 0, )"
     R"(["Pitch"] = 0, )"
     R"(["Yaw"] = 0, )"
     R"(["Roll"] = 0, )"
     R"(["TriggerRadius"] = 0, )"
     R"(["DebugDraw"] = false, )"},
    {"RcCameraModeMgr", "Corvane::GameServices::Component", &MakeComponent<RcCameraModeMgr>,
     R"(["Target"] = 0, )"
     R"(["CustomFollowOn"] = 0, )"
     R"(["CustomFollowPlayer"] = 0, )"
     R"(["CustomCam"] = 0, )"
     R"(["CustomCamIndex"] = -1, )"
     R"(["CustomScenaric"] = 0, )"
     R"(["CustomScenaricIndex"] = 0, )"
     R"(["PlayerNumber"] = 0, )"},
    {"RcBorderGenerator", "Corvane::GameServices::Component", &MakeComponent<RcBorderGenerator>,
     R"(["Regenerate"] = false, )"
     R"(["Collisions mesh"] = 0, )"
     R"(["Connection tolerance"] = 1, )"
     R"(["Point max distance to path"] = 50, )"
     R"(["Point max distance above path"] = 5, )"
     R"(["Min distance between points"] = 0.5, )"
     R"(["Road surfaces Id"] = {}, )"},
    {"RcAISettings", "Corvane::GameServices::Component", &MakeComponent<RcAISettings>,
     R"(["Jammed speed"] = 3, )"
     R"(["Collision check"] = 0.5, )"
     R"(["Big Jam speed"] = 10, )"
     R"(["Big Jam check"] = 3, )"
     R"(["Anti jammed start"] = 0.5, )"
     R"(["Anti big jam start"] = 15, )"
     R"(["Anti reverse start"] = 0.5, )"
     R"(["Anti reverse duration"] = 1.5, )"
     R"(["Anti reverse reload"] = 2.20000005, )"
     R"(["Anti jammed duration"] = 1.5, )"
     R"(["Anti big jam duration"] = 3, )"
     R"(["Anti jammed reload"] = 2.20000005, )"
     R"(["Anti big jam reload"] = 0, )"
     R"(["Start mode delay"] = 1, )"
     R"(["Start reverse mode angle"] = 85, )"
     R"(["Stop reverse mode angle"] = 75, )"
     R"(["Forecast time"] = 0.550000012, )"
     R"(["Min forecast dist"] = 20, )"
     R"(["Display debug infos"] = false, )"
     R"(["PID Proportionnal"] = 0.0399999991, )"
     R"(["PID Integral"] = 0.0900000036, )"
     R"(["PID Derivate"] = 0.00300000003, )"
     R"(["PID Integral duration"] = 0.300000012, )"
     R"(["Display path"] = false, )"
     R"(["Display PID graph"] = false, )"
     R"(["Display speed control graph"] = false, )"
     R"(["Force a mode"] = false, )"
     R"(["Forced mode"] = 0, )"
     R"(["Rail mode distance"] = 0, )"
     R"(["Speed control min error"] = 1, )"
     R"(["Speed control max error"] = 20, )"
     R"(["Speed control max reduction"] = 0, )"
     R"(["Speed control min speed"] = 20, )"},
    {"RcCatchUp", "Corvane::GameServices::Component", &MakeComponent<RcCatchUp>,
     R"(["Activate"] = false, )"
     R"(["Distance0"] = 0, )"
     R"(["Factor0"] = 0, )"
     R"(["AIFactor0"] = 0, )"
     R"(["Distance1"] = 0, )"
     R"(["Factor1"] = 0, )"
     R"(["AIFactor1"] = 0, )"
     R"(["Distance2"] = 0, )"
     R"(["Factor2"] = 0, )"
     R"(["AIFactor2"] = 0, )"
     R"(["Distance3"] = 0, )"
     R"(["Factor3"] = 0, )"
     R"(["AIFactor3"] = 0, )"
     R"(["Distance4"] = 0, )"
     R"(["Factor4"] = 0, )"
     R"(["AIFactor4"] = 0, )"},
    {"RcForeCaster", "Corvane::GameServices::Component", &MakeComponent<RcForeCaster>,
     R"(["Display forecast"] = false, )"
     R"(["Forecast time"] = 0, )"
     R"(["Borders range"] = 0, )"
     R"(["Borders weight"] = 0, )"
     R"(["Attractive range"] = 0, )"
     R"(["Attractive weight"] = 0, )"
     R"(["Obstacle range"] = 0, )"
     R"(["Obstacle weight"] = 0, )"
     R"(["Vehicle range"] = 0, )"
     R"(["Vehicle weight"] = 0, )"
     R"(["Forecast capsule length"] = 0, )"
     R"(["Forecast capsule width"] = 0, )"},
    {"RcPathRecorder", "Corvane::GameServices::Component", &MakeComponent<RcPathRecorder>,
     R"(["Record on"] = false, )"
     R"p(["Sampling (sec)"] = 0.200000003, )p"},
    {"RcLearner", "Corvane::GameServices::Component", &MakeComponent<RcLearner>,
     R"(["Learning on"] = false, )"
     R"(["Setting Suffix"] = {}, )"
     R"(["Min value"] = {}, )"
     R"(["Max value"] = {}, )"
     R"(["Step"] = {}, )"},
    {"RcStartPos", "Corvane::GameServices::Component", &MakeComponent<RcStartPos>,
     R"(["Id"] = 1, )"
     R"(["Ground Snap"] = true, )"},
    {"RcStartRace", "Corvane::GameServices::Component", &MakeComponent<RcStartRace>, ""},
    {"RcActorPath", "Corvane::GameServices::Component", &MakeComponent<RcActorPath>, ""},
    {"RcRacePath", "Corvane::GameServices::Component", &MakeComponent<RcRacePath>,
     R"(["CheckPoints"] = {}, )"
     R"(["AiPaths"] = {}, )"
     R"(["Paths"] = 0, )"
     R"(["Feinces"] = {}, )"
     R"(["StartActors"] = 0, )"
     R"(["Map"] = "", )"
     R"(["MapOffset"] = {0, 0}, )"
     R"(["MapAngularOffset"] = 0, )"},
    {"RcRigidbodyElement", "Corvane::GameServices::Component", &MakeComponent<RcRigidbodyElement>,
     R"(["Collision sound gain"] = 0, )"
     R"(["Sound min distance"] = 0, )"
     R"(["Sound max distance"] = 0, )"},
    {"RcLevelCubeMap", "Corvane::GameServices::Component", &MakeComponent<RcLevelCubeMap>,
     R"(["CubeMap"] = "", )"},
    {"RcGarageManager", "Corvane::GameServices::Component", &MakeComponent<RcGarageManager>,
     R"(["Orbit Max Distance"] = 5, )"
     R"(["Orbit Start Target Height"] = 0.800000012, )"
     R"(["Orbit Start Position"] = {0, 3, 0.800000012}, )"
     R"(["Hud"] = 0, )"},
    {"RcFastPathComp", "Corvane::GameServices::Component", &MakeComponent<RcFastPathComp>,
     R"(["Loop"] = false, )"
     R"(["Debug draw"] = false, )"},
    {"RcFastValuePathComp", "Corvane::GameServices::Component", &MakeComponent<RcFastValuePathComp>,
     R"(["Value"] = 0, )"
     R"(["Ground Snap"] = true, )"},
    {"RcMultiPath", "Corvane::GameServices::Component", &MakeComponent<RcMultiPath>,
     R"(["FirstSection"] = 0, )"
     R"(["ValuePath"] = false, )"
     R"(["DebugDraw"] = false, )"},
    {"RcMultiPathSection", "Corvane::GameServices::Component", &MakeComponent<RcMultiPathSection>,
     R"(["SectionsBefore"] = {}, )"
     R"(["SectionsAfter"] = {}, )"},
};

class RacingClassTest : public testing::TestWithParam<ClassCase>
{
};

TEST_P(RacingClassTest, RecordNamesClassAndParentAndPropertiesStartAsTheLevelFormatStoresThem)
{
    const ClassCase& oCase = GetParam();
    ComponentProbe oProbe(oCase.pfnMake);
    const Core::TYPE_INFO* pType = oProbe.Get().GetTypeInfo();
    EXPECT_STREQ(pType->GetTypeName(), oCase.szTypeName);
    ASSERT_NE(pType->GetParent(), nullptr);
    EXPECT_STREQ(pType->GetParent()->GetTypeName(), oCase.szParentName);
    EXPECT_EQ(oProbe.WriteProperties(), oCase.szStartProperties);
}

INSTANTIATE_TEST_SUITE_P(RaceCameraAi, RacingClassTest, testing::ValuesIn(s_aClasses),
                         [](const testing::TestParamInfo<ClassCase>& oInfo)
                         { return oInfo.param.szTypeName; });

// Angles are shown and set in degrees and kept in radians; the other spring values are kept as given.
TEST(RcSpringCameraTest, AnglePropertiesAreKeptInRadiansAndReadBackInDegrees)
{
    struct AngleCase
    {
        const char* szProperty;
        float fDegrees;
        float (*pfnStored)(const RcSpringCamera&);
        float fStored;
    };
    const AngleCase aCases[] = {
        {"Pitch Target Value", 180.0f,
         [](const RcSpringCamera& o) { return o.GetPitchSpring().m_fRestValue; }, 3.14159274f},
        {"Pitch MaxExtent", 90.0f, [](const RcSpringCamera& o) { return o.GetPitchSpring().m_fMaxExtent; },
         1.57079637f},
        {"Yaw Target Value", -45.0f, [](const RcSpringCamera& o) { return o.GetYawSpring().m_fRestValue; },
         -0.785398185f},
        {"Yaw MaxExtent", 30.0f, [](const RcSpringCamera& o) { return o.GetYawSpring().m_fMaxExtent; },
         0.523598790f},
        {"Focale normale", 70.0f, [](const RcSpringCamera& o) { return o.GetFocalNormal(); }, 1.22173047f},
        {"Focale boosted", 85.0f, [](const RcSpringCamera& o) { return o.GetFocalBoosted(); }, 1.48352981f},
        {"Distance Target Value", 8.0f,
         [](const RcSpringCamera& o) { return o.GetDistanceSpring().m_fRestValue; }, 8.0f},
        {"Distance MaxExtent", 3.0f,
         [](const RcSpringCamera& o) { return o.GetDistanceSpring().m_fMaxExtent; }, 3.0f},
    };
    for (const AngleCase& oCase : aCases)
    {
        ComponentProbe oProbe(&MakeComponent<RcSpringCamera>);
        oProbe.Set<float>(oCase.szProperty, oCase.fDegrees);
        EXPECT_FLOAT_EQ(oCase.pfnStored(oProbe.As<RcSpringCamera>()), oCase.fStored) << oCase.szProperty;
        EXPECT_FLOAT_EQ(oProbe.Read<float>(oCase.szProperty), oCase.fDegrees) << oCase.szProperty;
    }
}

// The delays give the rate between the two fields of view; a delay not above 0 makes the change instant.
TEST(RcSpringCameraTest, FieldOfViewDelaysSetTheRateOfChange)
{
    struct DelayCase
    {
        float fDelay;
        float fRate;
    };
    const float fSpan = (85.0f - 70.0f) * 0.0174532924f;
    const DelayCase aCases[] = {{2.0f, fSpan / 2.0f},
                                {0.5f, fSpan / 0.5f},
                                {0.0f, std::numeric_limits<float>::max()},
                                {-1.0f, std::numeric_limits<float>::max()}};
    for (const DelayCase& oCase : aCases)
    {
        ComponentProbe oProbe(&MakeComponent<RcSpringCamera>);
        oProbe.Set<float>("Focale normale", 70.0f);
        oProbe.Set<float>("Focale boosted", 85.0f);
        oProbe.Set<float>("Focale change delay", oCase.fDelay);
        oProbe.Set<float>("Focale restore delay", oCase.fDelay);
        const RcSpringCamera& oCamera = oProbe.As<RcSpringCamera>();
        EXPECT_FLOAT_EQ(oCamera.GetChangeRate(), oCase.fRate) << oCase.fDelay;
        EXPECT_FLOAT_EQ(oCamera.GetRestoreRate(), oCase.fRate) << oCase.fDelay;
        EXPECT_EQ(oProbe.Read<float>("Focale change delay"), oCase.fDelay);
        EXPECT_EQ(oProbe.Read<float>("Focale restore delay"), oCase.fDelay);
    }
}

// "PlayerNumber" and "CustomFollowPlayer" are kept as one byte.
TEST(RcCameraModeMgrTest, BytePropertiesKeepTheLowByte)
{
    struct ByteCase
    {
        const char* szProperty;
        int iWritten;
        int iRead;
    };
    const ByteCase aCases[] = {{"PlayerNumber", 257, 1},       {"PlayerNumber", -1, 255},
                               {"CustomFollowPlayer", 258, 2}, {"CustomFollowPlayer", 3, 3},
                               {"CustomCamIndex", 300, 300},   {"CustomScenaricIndex", -1, -1}};
    for (const ByteCase& oCase : aCases)
    {
        ComponentProbe oProbe(&MakeComponent<RcCameraModeMgr>);
        oProbe.Set<int>(oCase.szProperty, oCase.iWritten);
        EXPECT_EQ(oProbe.Read<int>(oCase.szProperty), oCase.iRead)
            << oCase.szProperty << " " << oCase.iWritten;
    }
}

// The orbit properties are the orbit camera mode's own values.
TEST(RcGarageManagerTest, OrbitPropertiesWriteTheOrbitMode)
{
    ComponentProbe oProbe(&MakeComponent<RcGarageManager>);
    oProbe.Set<float>("Orbit Max Distance", 7.5f);
    oProbe.Set<float>("Orbit Start Target Height", 1.25f);
    oProbe.Set<Math::Vector3>("Orbit Start Position", Math::Vector3(1.0f, 4.0f, 2.0f));
    const RcOrbitCameraMode* pMode = oProbe.As<RcGarageManager>().GetOrbitMode();
    ASSERT_NE(pMode, nullptr);
    EXPECT_EQ(pMode->GetMaxDistance(), 7.5f);
    EXPECT_EQ(pMode->GetTargetHeight(), 1.25f);
    EXPECT_EQ(pMode->GetStartPosition(), Math::Vector3(1.0f, 4.0f, 2.0f));
    EXPECT_EQ(oProbe.Read<float>("Orbit Max Distance"), 7.5f);
}

// A level value that is no choice of the property's enumeration is refused and reported, and the
// property keeps its value.
TEST(PortalEnumerationsTest, LevelValuesThatAreNoChoiceAreRefused)
{
    struct BadValueCase
    {
        MakeComponentFunction pfnMake;
        const char* szProperties; // a Lua table
    };
    const BadValueCase aCases[] = {
        {&MakeComponent<RcPortalAction>, "return { Type = 'Diagonal' }"},
        {&MakeComponent<RcPortalAction>, "return { Type = 'The end' }"},
        {&MakeComponent<RcPortalAction>, "return { Type = 2 }"},
        {&MakeComponent<RcPortalTrigger>, "return { Type = 'Upright' }"},
        {&MakeComponent<RcPortalTrigger>, "return { Side = 'Sideways' }"},
        {&MakeComponent<RcPortalTrigger>, "return { Side = 'none' }"},
    };
    Core::DataCheck::SetLogToStderr(false);
    for (const BadValueCase& oCase : aCases)
    {
        ComponentProbe oProbe(oCase.pfnMake);
        const std::string sBefore = oProbe.WriteProperties();
        Core::DataCheck::ClearReports();
        EXPECT_FALSE(oProbe.ReadProperties(oCase.szProperties)) << oCase.szProperties;
        EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << oCase.szProperties;
        EXPECT_EQ(oProbe.WriteProperties(), sBefore) << oCase.szProperties;
    }
}

// Every choice of the portal enumerations is read from its name.
TEST(PortalEnumerationsTest, EveryChoiceIsReadByName)
{
    struct ChoiceCase
    {
        MakeComponentFunction pfnMake;
        const char* szProperty;
        const char* szChoice;
    };
    const ChoiceCase aCases[] = {
        {&MakeComponent<RcPortalAction>, "Type", "StartLine"},
        {&MakeComponent<RcPortalAction>, "Type", "EndLine"},
        {&MakeComponent<RcPortalAction>, "Type", "CheckPoint"},
        {&MakeComponent<RcPortalTrigger>, "Type", "Vertical"},
        {&MakeComponent<RcPortalTrigger>, "Type", "Horizontal"},
        {&MakeComponent<RcPortalTrigger>, "Side", "None"},
        {&MakeComponent<RcPortalTrigger>, "Side", "Normal"},
        {&MakeComponent<RcPortalTrigger>, "Side", "Reverse"},
        {&MakeComponent<RcPortalTrigger>, "Side", "Both"},
    };
    for (const ChoiceCase& oCase : aCases)
    {
        ComponentProbe oProbe(oCase.pfnMake);
        const std::string sTable =
            std::string("return { ") + oCase.szProperty + " = '" + oCase.szChoice + "' }";
        EXPECT_TRUE(oProbe.ReadProperties(sTable.c_str())) << sTable;
        EXPECT_EQ(oProbe.Read<Core::GenericStringEnum>(oCase.szProperty).GetName(),
                  Core::StringId(oCase.szChoice));
    }
}

} // namespace
