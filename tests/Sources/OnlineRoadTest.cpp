// Two game processes on loopback driven along the road of online play by the sample data's input scripts
// ONLINE_HOST.LUA and ONLINE_GUEST.LUA: from the title through the main menu's online entries to one lobby,
// a race, its results, the lobby again, and out. Each run has its own port base and profile folder; both
// processes are killed and reaped whatever the test's path.

#include "tests/Support/ChildProcess.h"
#include "tests/Support/FreeUdpPorts.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using Corvane::Core::Testing::ChildProcess;
using Corvane::Core::Testing::TempFolder;
using namespace std::chrono_literals;

namespace
{

constexpr int s_iFrameCap = 15000;

// A game of the road: its own profile folder, the player's name, the script, at five times real time so that
// the network's waits in real time stay short in game time.
struct RoadGame
{
    TempFolder m_oProfile;
    std::unique_ptr<ChildProcess> m_pProcess;

    RoadGame(std::uint16_t uBase, const char* szName, const char* szScript, const char* szOnline = nullptr,
             int iFrames = s_iFrameCap)
    {
        std::vector<std::string> vOptions{"--data",        GW_SAMPLE_DATA,
                                          "--profile",     m_oProfile.GetPath().string(),
                                          "--player-name", szName,
                                          "--pace",        "5",
                                          "--frames",      std::to_string(iFrames),
                                          "--input",       szScript};
        if (szOnline != nullptr)
        {
            vOptions.insert(vOptions.end(), {"--online", szOnline});
        }
        m_pProcess = std::make_unique<ChildProcess>(
            GW_GRITWAY, vOptions,
            std::map<std::string, std::string>{{"GW_NET_PORT_BASE", std::to_string(uBase)},
                                               {"GW_NET_BROADCAST", "127.0.0.1"}});
    }
    std::string Dump(const std::string& sName) const
    {
        return TempFolder::ReadFile(m_oProfile.GetPath() / (sName + ".txt"));
    }
};

// The texts of a label's lines in a dump, in order ("_S" twins are other labels).
std::vector<std::string> Texts(const std::string& sDump, const std::string& sLabel)
{
    std::vector<std::string> vTexts;
    std::istringstream oLines(sDump);
    const std::string sStart = "\"" + sLabel + "\" HudTextLabel ";
    for (std::string sLine; std::getline(oLines, sLine);)
    {
        const std::size_t uStart = sLine.find(sStart);
        const std::size_t uText = sLine.find(" text=\"", uStart);
        if (uStart != std::string::npos && uText != std::string::npos)
        {
            vTexts.push_back(sLine.substr(uText + 7, sLine.size() - uText - 8));
        }
    }
    return vTexts;
}

bool Holds(const std::string& sText, const std::string& sPart)
{
    return sText.find(sPart) != std::string::npos;
}

// The first line of the dump that holds the text, "" for none.
std::string LineWith(const std::string& sDump, const std::string& sText)
{
    std::istringstream oLines(sDump);
    for (std::string sLine; std::getline(oLines, sLine);)
    {
        if (Holds(sLine, sText))
        {
            return sLine;
        }
    }
    return "";
}

// The countdown of a dump as "timer|prompt shown", "" while the timer is hidden.
std::string Countdown(const std::string& sDump)
{
    const std::string sTimer = LineWith(sDump, "\"Timer\" HudTextLabel visible=1 ");
    if (sTimer.empty())
    {
        return "";
    }
    const bool bPrompt = Holds(LineWith(sDump, "\"TXT_Controls\" HudTextLabel "), "visible=1 ");
    return Texts(sTimer, "Timer").front() + (bPrompt ? "|prompt" : "|none");
}

} // namespace

// The host creates a public room from the online menu and chooses one lap of the sprint with one computer
// opponent; the guest's quick match joins it. On the guest, line 0 is the guest and line 1 the host, marked;
// the free lines invite a friend. Both get ready: the countdown shows 3 with the Cancel prompt, then 1
// without it. The race runs and its results give 10, 9 and 8 points with Continue alone; both come back to
// the lobby. The guest leaves, confirming the box: the main menu with the online menu over it, disconnected;
// the host's lobby frees the guest's line. Both quit from the main menu.
TEST(OnlineRoadTest, TwoGamesMeetFromTheMainMenuRaceAndComeBackToTheLobby)
{
    const std::uint16_t uBase = Corvane::Core::Testing::FindFreeUdpPorts(5);
    ASSERT_NE(uBase, 0);
    RoadGame oHost(uBase, "Host", "DATA:/INPUT/ONLINE_HOST.LUA");
    RoadGame oGuest(uBase, "Guest", "DATA:/INPUT/ONLINE_GUEST.LUA");
    for (RoadGame* pGame : {&oHost, &oGuest})
    {
        ASSERT_EQ(pGame->m_pProcess->Wait(600s), 0) << pGame->m_pProcess->GetOutput();
        const std::string sOutput = pGame->m_pProcess->GetOutput();
        const std::size_t uFrames = sOutput.find("frames run: ");
        ASSERT_NE(uFrames, std::string::npos) << sOutput;
        EXPECT_LT(std::stoi(sOutput.substr(uFrames + 12)), s_iFrameCap) << "ended by the quit";
        EXPECT_TRUE(Holds(sOutput, "level loaded: DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM\n")) << sOutput;
        EXPECT_TRUE(Holds(sOutput, "network: GameResults ")) << sOutput;
    }
    const std::string sHostOutput = oHost.m_pProcess->GetOutput();
    const std::string sGuestOutput = oGuest.m_pProcess->GetOutput();
    EXPECT_TRUE(Holds(sHostOutput, "network: CreatingRoom ")) << sHostOutput;
    EXPECT_TRUE(Holds(sGuestOutput, "network: SearchingRoom ")) << sGuestOutput;

    const std::string sLobby = oGuest.Dump("lobby");
    const std::vector<std::string> vNames = {"Guest", "%%Loby_Select%% Host", "Invite a friend",
                                             "Invite a friend"};
    EXPECT_EQ(Texts(sLobby, "TXT_Name"), vNames) << sLobby;
    EXPECT_EQ(Texts(sLobby, "TXT_Score"), (std::vector<std::string>{"0", "0", "", ""}));
    EXPECT_EQ(Texts(sLobby, "TXT_Truck"), (std::vector<std::string>{"H20", "H20", "", ""}));
    EXPECT_TRUE(Holds(oGuest.Dump("ready"), "\"Ready\" FlashRenderer visible=1 depth=0 clip=\"on\""));

    std::vector<std::string> vCountdown;
    for (int i = 0; i < 15; ++i)
    {
        const std::string sStep = Countdown(oHost.Dump("countdown" + std::to_string(i)));
        if (!sStep.empty() && (vCountdown.empty() || vCountdown.back() != sStep))
        {
            vCountdown.push_back(sStep);
        }
    }
    EXPECT_EQ(vCountdown, (std::vector<std::string>{"3|prompt", "2|prompt", "1|prompt", "1|none", "0|none"}));

    std::string sPoints;
    for (int i = 0; i < 17 && sPoints.empty(); ++i)
    {
        const std::string sResults = oGuest.Dump("results" + std::to_string(i));
        sPoints = Holds(sResults, "+10 points") ? sResults : "";
    }
    ASSERT_FALSE(sPoints.empty()) << "a results dump with the points";
    // The results table's lines, not the leaderboard screen's that wait hidden before it.
    const std::vector<std::string> vPoints =
        Texts(sPoints.substr(std::min(sPoints.find("RESULTS_ARRAY.FLS"), sPoints.size())), "TXT_NewPoints");
    ASSERT_GE(vPoints.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(vPoints.begin(), vPoints.begin() + 3),
              (std::vector<std::string>{"+10 points", "+9 points", "+8 points"}));
    EXPECT_TRUE(Holds(sPoints, "text=\"%%Validate%% Continue\"")) << sPoints;
    EXPECT_TRUE(Holds(LineWith(sPoints, "pos=(-250,-45) pos_space=1 size=(2,2) size_space=1 pivots=8/8"),
                      "visible=0"))
        << "Continue alone";

    for (const RoadGame* pGame : {&oHost, &oGuest})
    {
        EXPECT_TRUE(Holds(pGame->Dump("back"), "\nfront state=7 ")) << pGame->Dump("back");
        EXPECT_TRUE(Holds(LineWith(pGame->Dump("back"), "front state="), " mode=2")) << "online play";
    }
    EXPECT_EQ(
        Texts(oHost.Dump("back"), "TXT_Name"),
        (std::vector<std::string>{"%%Loby_Select%% Host", "Guest", "Invite a friend", "Invite a friend"}));
    const std::string sLeft = oGuest.Dump("left");
    EXPECT_TRUE(Holds(sLeft, "\nfront state=2 ")) << sLeft;
    EXPECT_TRUE(Holds(LineWith(sLeft, "front state="), " mode=-1")) << "online play is over";
    EXPECT_TRUE(Holds(sLeft, "menu \"Main\" item=0 hidden=0\nmenu \"Network\" item=0 hidden=0\n")) << sLeft;
    EXPECT_TRUE(
        Holds(sGuestOutput.substr(sGuestOutput.rfind("network: InLobby ")), "network: Disconnected local=1 "))
        << sGuestOutput;
    const std::string sFreed = oHost.Dump("freed");
    EXPECT_TRUE(Holds(sFreed, "\nfront state=7 ")) << sFreed;
    EXPECT_EQ(Texts(sFreed, "TXT_Name"), (std::vector<std::string>{"%%Loby_Select%% Host", "Invite a friend",
                                                                   "Invite a friend", "Invite a friend"}));
}

// The command line sends a game online without a race: it starts on the menu level, and the host's room and
// a quick match that finds it meet in its lobby, as from the main menu's online entries: on each, its own
// line first, the host's marked, the free lines inviting a friend, in online play.
TEST(OnlineRoadTest, TheCommandLinesHostAndQuickMatchMeetInTheLobbyWithoutARace)
{
    const std::uint16_t uBase = Corvane::Core::Testing::FindFreeUdpPorts(5);
    ASSERT_NE(uBase, 0);
    constexpr int s_iFrames = 1800;
    RoadGame oHost(uBase, "Host", "DATA:/INPUT/ONLINE_LOBBY.LUA", "host", s_iFrames);
    ASSERT_TRUE(oHost.m_pProcess->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 60s))
        << oHost.m_pProcess->GetOutput();
    RoadGame oGuest(uBase, "Guest", "DATA:/INPUT/ONLINE_LOBBY.LUA", "quick", s_iFrames);
    for (RoadGame* pGame : {&oHost, &oGuest})
    {
        ASSERT_EQ(pGame->m_pProcess->Wait(120s), 0) << pGame->m_pProcess->GetOutput();
        const std::string sOutput = pGame->m_pProcess->GetOutput();
        // The first level it loads; the sanitizer build may print its own warnings before it.
        EXPECT_EQ(LineWith(sOutput, "level loaded: "), "level loaded: DATA:/LEVELS/MAIN/MAIN.CLM") << sOutput;
        const std::string sFront = LineWith(pGame->Dump("lobby"), "front state=");
        EXPECT_TRUE(Holds(sFront, "front state=7 ")) << sFront;
        EXPECT_TRUE(Holds(sFront, " title_passed=1 mode=2")) << sFront;
        EXPECT_TRUE(Holds(pGame->Dump("lobby"), "\nmenu none\n")) << "the main menu's closed";
        EXPECT_TRUE(Holds(pGame->Dump("lobby"), "\nfront profile player0_bound=1 "))
            << "the profile's loaded";
    }
    EXPECT_EQ(
        Texts(oHost.Dump("lobby"), "TXT_Name"),
        (std::vector<std::string>{"%%Loby_Select%% Host", "Guest", "Invite a friend", "Invite a friend"}));
    EXPECT_EQ(
        Texts(oGuest.Dump("lobby"), "TXT_Name"),
        (std::vector<std::string>{"Guest", "%%Loby_Select%% Host", "Invite a friend", "Invite a friend"}));
}
