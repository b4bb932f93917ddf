// The game's process run twice on one profile folder: the first run looks at the statistics, binds the A key
// to Accelerate on the key page, keeps another display mode with ambient occlusion off and races the sprint;
// the second starts with the key, the mode and the race's statistics.

#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/Game/KeptSettings.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using Corvane::Core::Testing::TempFolder;

namespace
{

// The default keys of the sixteen actions after Accelerate's.
constexpr const char* OTHER_KEYS = "11,CB,CD,00,02,0F,00,2A,00,00,39,00,00,00,1D";

GameRun RunScript(const TempFolder& oProfile, const char* szScript, int iFrames)
{
    return RunGameProcess("--data " + std::string(GW_SAMPLE_DATA) + " --profile " +
                          oProfile.GetPath().string() + " --frames " + std::to_string(iFrames) +
                          " --input DATA:/INPUT/" + szScript);
}

std::string ReadDump(const TempFolder& oProfile, const std::string& sName)
{
    return TempFolder::ReadFile(oProfile.GetPath() / (sName + ".txt"));
}

// The text of the label on the line after the one whose text is sTitle (a statistic's value under its
// title); empty when there is none.
std::string TextAfter(const std::string& sDump, const std::string& sTitle)
{
    const std::size_t uTitle = sDump.find("text=\"" + sTitle + "\"\n");
    const std::size_t uLine = uTitle == std::string::npos ? uTitle : sDump.find('\n', uTitle) + 1;
    const std::size_t uText = uLine == std::string::npos ? uLine : sDump.find("text=\"", uLine);
    if (uText == std::string::npos)
    {
        return "";
    }
    const std::size_t uEnd = sDump.find('\n', uText);
    return sDump.substr(uText + 6, uEnd - uText - 7);
}

std::string KeysLine(const char* szEdited, const char* szActive)
{
    return std::string("keys captured=0 edited=") + szEdited + "," + OTHER_KEYS + " active=" + szActive +
           "," + OTHER_KEYS;
}

} // namespace

TEST(OptionsRoadTest, ABoundKeyAKeptModeAndTheRacesStatisticsReachTheNextRun)
{
    TempFolder oProfile;
    std::ofstream(oProfile.GetPath() / "UserSettings.cfg") << g_szSampleUserSettings;

    const GameRun oFirst = RunScript(oProfile, "OPTIONS_ROAD.LUA", 9000);
    ASSERT_EQ(oFirst.m_iExitStatus, 0) << oFirst.m_sErrors;
    EXPECT_NE(oFirst.m_sPrinted.find("level loaded: DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM\n"),
              std::string::npos);
    EXPECT_NE(oFirst.m_sPrinted.find("rank, name, best lap, time"), std::string::npos) << oFirst.m_sPrinted;
    EXPECT_EQ(TextAfter(ReadDump(oProfile, "stats"), "Races run"), "0");
    EXPECT_EQ(DumpLine(ReadDump(oProfile, "keys"), "keys "), KeysLine("1E", "10"));
    EXPECT_EQ(DumpLine(ReadDump(oProfile, "applied"), "keys "), KeysLine("1E", "1E"));
    EXPECT_EQ(DumpLine(ReadDump(oProfile, "race"), "race state="), "race state=2");
    ExpectKeptVideoSettings(oProfile);

    const GameRun oSecond = RunScript(oProfile, "OPTIONS_AGAIN.LUA", 3000);
    ASSERT_EQ(oSecond.m_iExitStatus, 0) << oSecond.m_sErrors;
    const std::string sStats = ReadDump(oProfile, "stats0");
    EXPECT_EQ(TextAfter(sStats, "Races run"), "1");
    EXPECT_EQ(TextAfter(sStats, "Favourite truck"), "Ostra O3");
    EXPECT_EQ(TextAfter(sStats, "Favourite race"), "Gravel Pit - Main route");
    const char* aszPages[] = {"Game", "Championship", "Online", "Game"};
    for (int iPage = 0; iPage < 4; ++iPage)
    {
        const std::string sPage = ReadDump(oProfile, "stats" + std::to_string(iPage));
        EXPECT_NE(sPage.find("\"TXT_Title_Stats\" HudTextLabel visible=1 depth=0 text=\"" +
                             std::string(aszPages[iPage]) + "\""),
                  std::string::npos)
            << iPage;
    }
    EXPECT_EQ(DumpLine(ReadDump(oProfile, "keys"), "keys "), KeysLine("1E", "1E"));
    EXPECT_EQ(DumpLine(ReadDump(oProfile, "video"), "video "),
              "video mode=\"1024x768 60 Hz\" fullscreen=\"No\" shadows=\"Medium\" ssao=\"No\"");
}
