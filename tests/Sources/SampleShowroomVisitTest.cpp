// The game's process started on the sample showroom level as tools/run starts it, a visitor played by an
// input script: the first screen, the start press, the screens on the way and the way out.

#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/Game/GoldenFile.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using Corvane::Core::Testing::TempFolder;

namespace
{

struct ShowroomRun
{
    int m_iExitStatus = -1; // -1 when a signal ended it
    std::string m_sOut;     // stdout
    std::string m_sLog;     // the GUI log
};

constexpr char s_szLevel[] = "DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM";

ShowroomRun RunShowroom(const TempFolder& oProfile, const char* szScript, int iFrames)
{
    const std::string sLog = (oProfile.GetPath() / "gui.log").string();
    const GameRun oGame = RunGameProcess(
        std::string("--data ") + GW_SAMPLE_DATA + " --profile " + oProfile.GetPath().string() + " --frames " +
        std::to_string(iFrames) + " --level " + s_szLevel + " --input " + szScript + " --gui-log " + sLog);
    ShowroomRun oRun;
    oRun.m_iExitStatus = oGame.m_iExitStatus;
    oRun.m_sOut = oGame.m_sPrinted;
    oRun.m_sLog = TempFolder::ReadFile(sLog);
    return oRun;
}

void ExpectLines(const std::string& sText, std::initializer_list<const char*> lLines)
{
    for (const char* szLine : lLines)
    {
        EXPECT_NE(sText.find(szLine), std::string::npos) << szLine << "\n" << sText;
    }
}

// The prompt's alpha in a dump: the fourth colour component of the line of "PROMPT".
float PromptAlpha(const std::string& sDump)
{
    const std::size_t uPrompt = sDump.find("\"PROMPT\" HudTextLabel");
    const std::size_t uColor = sDump.find("color=(", uPrompt);
    if (uPrompt == std::string::npos || uColor == std::string::npos)
    {
        return -1.0f;
    }
    const std::size_t uAlpha = sDump.rfind(',', sDump.find(')', uColor));
    return std::stof(sDump.substr(uAlpha + 1));
}

} // namespace

// The first screen covers the room until the start press: its borders loop, its prompt fades out in a
// second and in again in two, an early press changes nothing, and the first screen goes at the later one.
TEST(SampleShowroomVisitTest, TheFirstScreenWaitsForTheStartPress)
{
    TempFolder oProfile;
    const ShowroomRun oRun = RunShowroom(oProfile, "DATA:/INPUT/SHOWROOM_QUIT.LUA", 240);
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    EXPECT_NE(oRun.m_sOut.find(std::string("level loaded: ") + s_szLevel + "\n"), std::string::npos)
        << oRun.m_sOut;
    ExpectLines(
        oRun.m_sLog,
        {" playloop \"HUD_ALL_VIEWS/ROOT/FLASH\" \"top_start\" \"top_loop\" \"top_end\"\n",
         " playloop \"HUD_ALL_VIEWS/ROOT/FLASH[2]\" \"bottom_start\" \"bottom_loop\" \"bottom_end\"\n"});

    const std::string sFirst = TempFolder::ReadFile(oProfile.GetPath() / "firstscreen.txt");
    ExpectGolden(sFirst, "ShowroomFirstScreen.golden");
    ExpectLines(sFirst,
                {"\nshowroom state=4 hover=4 row=5 box=3 first_screen=1 ",
                 "camera=HvOrbitCamMode free=1 blend=1\n", "\n  \"ROOT\" HudNode visible=1 depth=-10 "});
    EXPECT_NEAR(PromptAlpha(sFirst), 0.0f, 0.03f);
    EXPECT_NEAR(PromptAlpha(TempFolder::ReadFile(oProfile.GetPath() / "firstscreen2.txt")), 1.0f, 0.01f);

    const std::string sShowroom = TempFolder::ReadFile(oProfile.GetPath() / "showroom.txt");
    ExpectGolden(sShowroom, "ShowroomOpen.golden");
    ExpectLines(sShowroom, {"\nshowroom state=4 hover=4 row=5 box=3 first_screen=0 ",
                            "\n  \"ROOT\" HudNode visible=0 depth=-10 "});
}
