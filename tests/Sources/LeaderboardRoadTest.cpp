// The game's process driven to the leaderboards by an input script: the sprint raced as a quick race, back
// to the main menu, its leaderboards entry (board 0 in the friends view, behind the loading box until the
// rows arrive), then the sprint's board in the top view with what the race uploaded. The downloads run on the
// online services' worker against the local Steam emulation, which answers in real time: the run is paced
// so that each download ends well before the script goes on.

#include "Platform/Steam/SteamRegistry.h"
#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

using Corvane::Core::Testing::TempFolder;

namespace
{

// The quick race of the sample's road script, then the leaderboards: Down three times from "Championship"
// reaches "Leaderboards"; event 17 moves to the next circuit (the sprint), Info (13) twice to the top view.
constexpr const char* s_szScript = R"(
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local iStart, iDown, iLeft, iRight, iValidate, iCancel, iSecondary = 20, 23, 24, 25, 38, 39, 40
Press(4.0, iStart)
Press(5.0, iStart)
Press(6.0, iDown)
Press(6.4, iValidate)
Press(7.2, iRight)
Press(7.6, iValidate)
Press(8.4, iValidate)
Press(9.2, iRight)
Press(9.6, iValidate)
Press(10.4, iValidate)
Press(11.0, iSecondary)
Press(11.4, iLeft)
Press(11.8, iLeft)
Press(12.2, iDown)
for i = 0, 5 do
  Press(12.6 + 0.4 * i, iLeft)
end
Press(15.4, iValidate)
Press(15.8, iValidate)
Press(17.0, iValidate)
aEvents[#aEvents + 1] = { time = 17.0, player = 0, event = 100, state = "pressed" }
for t = 41, 45 do
  Press(t, iValidate)
end
Press(47.0, iCancel)
for i = 0, 2 do
  Press(48.0 + 0.2 * i, iDown)
end
Press(49.0, iValidate)
Dump(49.3, "lb_open")
Dump(55.0, "lb_friends")
Press(55.5, 17)
Press(61.0, 13)
Press(66.5, 13)
Dump(72.0, "lb_top")
Press(72.5, iCancel)
Dump(73.5, "lb_closed")
Events = aEvents
)";

bool Has(const std::string& sText, const std::string& sPart)
{
    return sText.find(sPart) != std::string::npos;
}

// The text of the first label of that name after the given symbols, found one after the other, in a dump.
std::string LabelAfter(const std::string& sDump, std::initializer_list<const char*> lSymbols,
                       const std::string& sLabel)
{
    std::size_t uSymbol = 0;
    for (const char* szSymbol : lSymbols)
    {
        uSymbol = sDump.find("\"" + std::string(szSymbol) + "\"", uSymbol);
        if (uSymbol == std::string::npos)
        {
            return "(none)";
        }
    }
    const std::size_t uLabel = sDump.find("\"" + sLabel + "\" HudTextLabel", uSymbol);
    const std::size_t uText = sDump.find("text=\"", uLabel);
    if (uLabel == std::string::npos || uText == std::string::npos)
    {
        return "(none)";
    }
    return sDump.substr(uText + 6, sDump.find('"', uText + 6) - uText - 6);
}

} // namespace

TEST(LeaderboardRoadTest, TheMainMenuOpensTheFriendsOfBoardZeroAndTheSprintsTopShowsItsBoard)
{
    TempFolder oData;
    TempFolder oProfile;
    oData.CopyFolder(GW_SAMPLE_DATA, ".");
    oData.WriteFile("INPUT/LEADERBOARD.LUA", s_szScript);
    const GameRun oRun =
        RunGameProcess("--data " + oData.GetPath().string() + " --profile " + oProfile.GetPath().string() +
                       " --pace 4 --frames 4440 --input DATA:/INPUT/LEADERBOARD.LUA");
    EXPECT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sErrors;
    const auto Dump = [&](const char* szName) { return TempFolder::ReadFile(oProfile.GetPath() / szName); };

    const std::string sOpen = Dump("lb_open.txt");
    EXPECT_TRUE(Has(sOpen, "\nfront state=5 ")) << sOpen;
    EXPECT_TRUE(Has(sOpen, "\nbox 0 \"LoadingInProgress\"")) << "the download runs";
    EXPECT_TRUE(Has(sOpen, "\"Leaderboard root\" FlashRenderer visible=1 depth=-1 size=(2,2) pivots=0/0 "
                           "movie=\"DATA:/GUI/FLASH/MENUS/LEADERBOARD.FLS\" clip=\"idle\""));
    EXPECT_EQ(LabelAfter(sOpen, {"Leaderboard root", "Circuit"}, "TXT_Circuit"),
              "%%LB%% Gritway Ring %%RB%%");

    const std::string sFriends = Dump("lb_friends.txt");
    EXPECT_FALSE(Has(sFriends, "\nbox ")) << "the rows arrived: " << sFriends;
    EXPECT_EQ(LabelAfter(sFriends, {"TXT_SubTitle"}, "TXT_SubTitle"), "Friends");
    EXPECT_TRUE(Has(sFriends, "\"Leaderboard message noscore\" HudTextLabel visible=1"));
    EXPECT_EQ(LabelAfter(sFriends, {"Leaderboard root"}, "TXT_PlayerCount"), "Players: 0");

    // The sprint's board in the top view: the player's run, uploaded after the race, is its only row.
    SteamRegistryData oSteam;
    ASSERT_TRUE(SteamRegistry(oProfile.GetPath() / "SteamRegistry").Read(oSteam));
    ASSERT_GT(oSteam.m_vBoards.size(), 3u);
    ASSERT_EQ(oSteam.m_vBoards[3].m_vScores.size(), 1u);
    const int iTime = oSteam.m_vBoards[3].m_vScores[0].m_iScore;
    EXPECT_GT(iTime, 5000) << "the whole run from the start signal to the end line";
    char acTime[32];
    std::snprintf(acTime, sizeof(acTime), "%2d'%02d''%02d", iTime / 60000, (iTime / 1000) % 60,
                  (iTime / 10) % 100);
    const std::string sTop = Dump("lb_top.txt");
    EXPECT_EQ(LabelAfter(sTop, {"TXT_SubTitle"}, "TXT_SubTitle"), "Best times") << sTop;
    EXPECT_EQ(LabelAfter(sTop, {"Leaderboard root", "Circuit"}, "TXT_Circuit"), "%%LB%% Quarry Run %%RB%%");
    EXPECT_FALSE(Has(sTop, "\nbox "));
    EXPECT_TRUE(Has(sTop, "\"Leaderboard message noscore\" HudTextLabel visible=0"));
    EXPECT_EQ(LabelAfter(sTop, {"Leaderboard root", "Race_Array", "Line1"}, "TXT_Position"), "1");
    EXPECT_EQ(LabelAfter(sTop, {"Leaderboard root", "Race_Array", "Line1"}, "TXT_UserName"), "Player");
    EXPECT_EQ(LabelAfter(sTop, {"Leaderboard root", "Race_Array", "Line1"}, "TXT_Time"), acTime);
    EXPECT_EQ(LabelAfter(sTop, {"Leaderboard root", "Race_Array", "Line2"}, "TXT_Position"), "-");
    EXPECT_EQ(LabelAfter(sTop, {"Leaderboard root"}, "TXT_PlayerCount"), "Players: 1");

    EXPECT_TRUE(Has(Dump("lb_closed.txt"), "\nfront state=2 "));
}
