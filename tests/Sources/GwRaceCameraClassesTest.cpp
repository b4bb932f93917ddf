// The game's race and camera classes: their type records and the properties they start with, as a level
// file stores them (their bases' first); and the reverb enumeration of the tunnel volumes.

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Sources/GwActorPath.h"
#include "Sources/GwAiMgr.h"
#include "Sources/GwCamModeMgr.h"
#include "Sources/GwLevelCubeMap.h"
#include "Sources/GwRace.h"
#include "Sources/GwRacePath.h"
#include "Sources/GwRigidbodyElement.h"
#include "Sources/GwSpringCamera.h"
#include "Sources/GwStartPos.h"
#include "Sources/GwStartRace.h"
#include "Sources/GwTunnelTriggerAction.h"
#include "tests/Support/ComponentProbe.h"

#include <gtest/gtest.h>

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
    {"GwCamModeMgr", "RcCameraModeMgr", &MakeComponent<GwCamModeMgr>,
     R"(["Target"] = 0, )"
     R"(["CustomFollowOn"] = 0, )"
     R"(["CustomFollowPlayer"] = 0, )"
     R"(["CustomCam"] = 0, )"
     R"(["CustomCamIndex"] = -1, )"
     R"(["CustomScenaric"] = 0, )"
     R"(["CustomScenaricIndex"] = 0, )"
     R"(["PlayerNumber"] = 0, )"},
    {"GwSpringCamera", "RcSpringCamera", &MakeComponent<GwSpringCamera>,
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
     R"(["Focale restore delay"] = 0, )"
     R"(["Focale Front"] = 60, )"
     R"(["Focale Back"] = 80, )"
     R"(["Focale Front Boosted"] = 80, )"
     R"(["Focale Back Boosted"] = 100, )"},
    {"GwRace", "RcRace", &MakeComponent<GwRace>,
     R"(["NbLaps"] = 0, )"
     R"(["NbCheckPoints"] = 0, )"
     R"(["Path"] = 0, )"
     R"(["Music"] = "", )"
     R"(["Music gain"] = 0, )"
     R"(["(Editor) Play Alone"] = false, )"
     R"(["(Editor) Config IA"] = false, )"
     R"(["(Editor) No Reverse"] = false, )"},
    {"GwStartPos", "RcStartPos", &MakeComponent<GwStartPos>,
     R"(["Id"] = 1, )"
     R"(["Ground Snap"] = true, )"},
    {"GwRacePath", "RcRacePath", &MakeComponent<GwRacePath>,
     R"(["CheckPoints"] = {}, )"
     R"(["AiPaths"] = {}, )"
     R"(["Paths"] = 0, )"
     R"(["Feinces"] = {}, )"
     R"(["StartActors"] = 0, )"
     R"(["Map"] = "", )"
     R"(["MapOffset"] = {0, 0}, )"
     R"(["MapAngularOffset"] = 0, )"},
    {"GwAiMgr", "RcAiMgr", &MakeComponent<GwAiMgr>, ""},
    {"GwActorPath", "RcActorPath", &MakeComponent<GwActorPath>, ""},
    {"GwStartRace", "RcStartRace", &MakeComponent<GwStartRace>, ""},
    {"GwRigidbodyElement", "RcRigidbodyElement", &MakeComponent<GwRigidbodyElement>,
     R"(["Collision sound gain"] = 0, )"
     R"(["Sound min distance"] = 0, )"
     R"(["Sound max distance"] = 0, )"},
    {"GwLevelCubeMap", "RcLevelCubeMap", &MakeComponent<GwLevelCubeMap>, R"(["CubeMap"] = "", )"},
    {"GwTunnelTriggerAction", "Corvane::GameServices::TriggerAction", &MakeComponent<GwTunnelTriggerAction>,
     R"(["ReverbPreset"] = "off", )"
     R"(["Cubemap"] = "", )"},
};

class GameRaceClassTest : public testing::TestWithParam<ClassCase>
{
};

TEST_P(GameRaceClassTest, RecordNamesClassAndParentAndPropertiesStartAsTheLevelFormatStoresThem)
{
    const ClassCase& oCase = GetParam();
    ComponentProbe oProbe(oCase.pfnMake);
    const Core::TYPE_INFO* pType = oProbe.Get().GetTypeInfo();
    EXPECT_STREQ(pType->GetTypeName(), oCase.szTypeName);
    ASSERT_NE(pType->GetParent(), nullptr);
    EXPECT_STREQ(pType->GetParent()->GetTypeName(), oCase.szParentName);
    EXPECT_EQ(oProbe.WriteProperties(), oCase.szStartProperties);
}

INSTANTIATE_TEST_SUITE_P(RaceCamera, GameRaceClassTest, testing::ValuesIn(s_aClasses),
                         [](const testing::TestParamInfo<ClassCase>& oInfo)
                         { return oInfo.param.szTypeName; });

// The tunnel's reverb is read by the preset's name; a name that is no preset is refused and reported, and
// the property keeps its value.
TEST(GwTunnelTriggerActionTest, ReverbPresetIsReadByNameAndUnknownNamesAreRefused)
{
    struct PresetCase
    {
        const char* szProperties; // a Lua table
        bool bRead;
        const char* szPreset;
    };
    const PresetCase aCases[] = {
        {"return { ReverbPreset = 'exterior_reverb01' }", true, "exterior_reverb01"},
        {"return { ReverbPreset = 'stone_corridor' }", true, "stone_corridor"},
        {"return { ReverbPreset = 'cathedral' }", false, "off"},
        {"return { ReverbPreset = 'The end' }", false, "off"},
        {"return { ReverbPreset = 24 }", false, "off"},
    };
    Core::DataCheck::SetLogToStderr(false);
    for (const PresetCase& oCase : aCases)
    {
        ComponentProbe oProbe(&MakeComponent<GwTunnelTriggerAction>);
        Core::DataCheck::ClearReports();
        EXPECT_EQ(oProbe.ReadProperties(oCase.szProperties), oCase.bRead) << oCase.szProperties;
        EXPECT_EQ(Core::DataCheck::GetReports().empty(), oCase.bRead) << oCase.szProperties;
        EXPECT_EQ(oProbe.Read<Core::GenericStringEnum>("ReverbPreset").GetName(),
                  Core::StringId(oCase.szPreset))
            << oCase.szProperties;
    }
}

} // namespace
