// A championship played from the menus by the game's process, then resumed by a second run on the same
// profile: the screens reached by input scripts, the rewards paid, the truck bought and painted, the save
// written and read back.

#include "tests/Support/Game/LoggedGameRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using Corvane::Core::Testing::TempFolder;

namespace
{

// The championship screens' states in the run's GUI log, in order, leaving out the transitions.
std::vector<std::string> States(const std::string& sLog)
{
    std::vector<std::string> vStates;
    const std::regex oLine(" championship ([A-Za-z]+)\n");
    for (auto it = std::sregex_iterator(sLog.begin(), sLog.end(), oLine); it != std::sregex_iterator(); ++it)
    {
        if ((*it)[1] != "Transition")
        {
            vStates.push_back((*it)[1]);
        }
    }
    return vStates;
}

// The credits each reward box of the run announced, summed.
int AnnouncedCredits(const std::string& sLog)
{
    int iSum = 0;
    const std::regex oLine(" pop \"OkIngame\" 0 \"[^\"]*: ([0-9]+) credits earned\"\n");
    for (auto it = std::sregex_iterator(sLog.begin(), sLog.end(), oLine); it != std::sregex_iterator(); ++it)
    {
        iSum += std::stoi((*it)[1]);
    }
    return iSum;
}

// The championship line of a dump.
std::string ChampionshipLine(const TempFolder& oProfile, const char* szDump)
{
    const std::string sDump = TempFolder::ReadFile(oProfile.GetPath() / (std::string(szDump) + ".txt"));
    const std::size_t uLine = sDump.find("\nchampionship ");
    return uLine == std::string::npos ? sDump
                                      : sDump.substr(uLine + 1, sDump.find('\n', uLine + 1) - uLine - 1);
}

} // namespace

// The first run: the first truck, the training race, championship 1's races 0 and 1 with an engine bought
// and fitted and paint preset 2 between them, each reward paid as its box closes, and back to the main
// menu. The second run opens championship 1 on race 2 with what the first left, and races it.
TEST(ChampionshipMenusTest, AChampionshipIsPlayedFromTheMenusAndResumed)
{
    TempFolder oProfile;
    const LoggedGameRun oFirst =
        RunLoggedGame(oProfile, "--frames 9000 --input DATA:/INPUT/CHAMPIONSHIP_MENUS.LUA");
    EXPECT_EQ(oFirst.m_iExitStatus, 0) << oFirst.m_sOut;
    EXPECT_EQ(
        States(oFirst.m_sLog),
        (std::vector<std::string>{"FirstLaunch", "InGame", "ChampionshipSelection", "RaceSelection", "Garage",
                                  "InGame", "RaceSelection", "Garage", "Upgrades", "ColorPreset", "Upgrades",
                                  "Garage", "InGame", "RaceSelection", "ChampionshipSelection", "None"}));
    EXPECT_NE(TempFolder::ReadFile(oProfile.GetPath() / "firsttruck.txt")
                  .find("\nmenu \"ChampionshipFirstTruck\" item=0 hidden=0\n"),
              std::string::npos);
    EXPECT_NE(oFirst.m_sLog.find(" answer \"UnlockEvent\" first\n"), std::string::npos);
    const int iCredits = AnnouncedCredits(oFirst.m_sLog) - 1000;
    const std::string sEnd = ChampionshipLine(oProfile, "mainmenu");
    EXPECT_TRUE(std::regex_match(sEnd, std::regex("championship state=None current=1 race=2 races_run=2 "
                                                  "points=[1-9][0-9]* credits=" +
                                                  std::to_string(iCredits) +
                                                  " truck=0 preset=2 engine_owned=[23] engine=EngineD")))
        << sEnd;

    const LoggedGameRun oSecond =
        RunLoggedGame(oProfile, "--frames 4000 --input DATA:/INPUT/CHAMPIONSHIP_RESUME.LUA");
    EXPECT_EQ(oSecond.m_iExitStatus, 0) << oSecond.m_sOut;
    // The same line but for the screen shown: the standings, the race, the credits and the truck read back.
    EXPECT_EQ(ChampionshipLine(oProfile, "resumed"),
              "championship state=RaceSelection" + sEnd.substr(sEnd.find(" current=")));
    EXPECT_NE(ChampionshipLine(oProfile, "raced").find(" races_run=3 "), std::string::npos)
        << ChampionshipLine(oProfile, "raced");
}
