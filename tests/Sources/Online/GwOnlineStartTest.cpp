// Online play as the command line asks for it (--online), between game processes on loopback: each test
// gives its games a port base of its own, keeps their LAN search on this machine and runs them at ten times
// real time; every process is killed and reaped whatever the test's path.

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/Steam/CCallResult.h"
#include "Platform/Steam/SteamApi.h"
#include "Platform/Steam/SteamRegistry.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "tests/Support/ChildProcess.h"
#include "tests/Support/FreeUdpPorts.h"
#include "tests/Support/HeldUdpPort.h"
#include "tests/Support/NetTraceFile.h"
#include "tests/Support/Racing/NoiseClient.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Corvane::Core::Testing::ChildProcess;
using Corvane::Core::Testing::HeldUdpPort;
using Corvane::Core::Testing::TempFolder;
using namespace std::chrono_literals;

namespace
{

class GwOnlineStartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_uBase = Corvane::Core::Testing::FindFreeUdpPorts(5);
        ASSERT_NE(m_uBase, 0);
        // This process pings and connects on the same ports as its games.
        ::setenv("GW_NET_PORT_BASE", std::to_string(m_uBase).c_str(), 1);
    }
    void TearDown() override { ::unsetenv("GW_NET_PORT_BASE"); }

    // A game with a profile folder of its own on the sample data; sTrace names a trace file ("" for none).
    std::unique_ptr<ChildProcess> StartGame(std::vector<std::string> vOptions, const std::string& sTrace = "",
                                            const std::map<std::string, std::string>& oExtra = {})
    {
        m_vProfiles.push_back(std::make_unique<TempFolder>());
        vOptions.insert(vOptions.end(), {"--data", m_sData, "--profile",
                                         m_vProfiles.back()->GetPath().string(), "--pace", "10"});
        std::map<std::string, std::string> oEnvironment = {{"GW_NET_PORT_BASE", std::to_string(m_uBase)},
                                                           {"GW_NET_BROADCAST", "127.0.0.1"}};
        if (!sTrace.empty())
        {
            oEnvironment["GW_NET_TRACE"] = sTrace;
        }
        oEnvironment.insert(oExtra.begin(), oExtra.end());
        return std::make_unique<ChildProcess>(GW_GRITWAY, vOptions, oEnvironment);
    }

    // The response a ping of the game port gets, "" for none within a second.
    static std::string Ping(std::uint16_t uGamePort)
    {
        RakNet::RakPeerInterface* pPeer = RakNet::RakPeerInterface::GetInstance();
        RakNet::SocketDescriptor oDescriptor(Corvane::Core::Testing::FindFreeUdpPorts(1), "127.0.0.1");
        pPeer->Startup(1, &oDescriptor, 1);
        pPeer->Ping("127.0.0.1", uGamePort, true);
        std::string sResponse;
        for (int i = 0; i < 1000 && sResponse.empty(); ++i)
        {
            while (RakNet::Packet* pPacket = pPeer->Receive())
            {
                if (pPacket->data[0] == RakNet::ID_UNCONNECTED_PONG)
                {
                    sResponse.assign(reinterpret_cast<char*>(pPacket->data) + 5, pPacket->length - 5);
                }
                pPeer->DeallocatePacket(pPacket);
            }
            std::this_thread::sleep_for(1ms);
        }
        RakNet::RakPeerInterface::DestroyInstance(pPeer);
        return sResponse;
    }

    // The frame of the first GUI-log line that holds the text; -1 for none.
    static long long FindFrame(const std::string& sLog, const std::string& sText)
    {
        std::istringstream oLines(sLog);
        for (std::string sLine; std::getline(oLines, sLine);)
        {
            if (sLine.find(sText) != std::string::npos)
            {
                return std::stoll(sLine);
            }
        }
        return -1;
    }

    // The first state line after the text, "" for none.
    static std::string NextStateLine(const std::string& sOutput, const std::string& sAfter)
    {
        const std::size_t uAfter = sOutput.find(sAfter);
        std::istringstream oLines(uAfter == std::string::npos ? "" : sOutput.substr(uAfter + sAfter.size()));
        for (std::string sLine; std::getline(oLines, sLine);)
        {
            if (sLine.rfind("network: ", 0) == 0 && sLine.find(" local=") != std::string::npos)
            {
                return sLine;
            }
        }
        return "";
    }

    // Waits until fnDone holds; false when it did not within the time.
    static bool RunUntil(const std::function<bool()>& fnDone, std::chrono::milliseconds oLimit)
    {
        const auto oEnd = std::chrono::steady_clock::now() + oLimit;
        while (!fnDone())
        {
            if (std::chrono::steady_clock::now() >= oEnd)
            {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // A game that has just entered its lobby loads the menu level over its next frames and answers no
    // search while it loads; under the sanitizers that outlasts a search at ten times real time, so the
    // next game starts once the room's host still answers a ping a second after its first answer.
    static bool HostAnswersSearches()
    {
        const auto fnAnswers = [] { return !Ping(60000).empty(); };
        if (!RunUntil(fnAnswers, 20s))
        {
            return false;
        }
        std::this_thread::sleep_for(1s);
        return RunUntil(fnAnswers, 20s);
    }

    // The first answer a plain peer of this process gets to a connection to the game port (16 accepted,
    // 17 no answer, 20 full, ...); 0 for none within 10 s.
    static std::uint8_t ConnectDirectly(std::uint16_t uGamePort)
    {
        RakNet::RakPeerInterface* pPeer = RakNet::RakPeerInterface::GetInstance();
        RakNet::SocketDescriptor oDescriptor(Corvane::Core::Testing::FindFreeUdpPorts(1), "127.0.0.1");
        pPeer->Startup(1, &oDescriptor, 1);
        pPeer->Connect("127.0.0.1", uGamePort, nullptr, 0);
        std::uint8_t uAnswer = 0;
        for (int i = 0; i < 10000 && uAnswer == 0; ++i)
        {
            while (RakNet::Packet* pPacket = pPeer->Receive())
            {
                const std::uint8_t uId = pPacket->length > 0 ? pPacket->data[0] : 0;
                if (uId >= RakNet::ID_CONNECTION_REQUEST_ACCEPTED && uId <= RakNet::ID_INVALID_PASSWORD)
                {
                    uAnswer = uAnswer == 0 ? uId : uAnswer;
                }
                pPeer->DeallocatePacket(pPacket);
            }
            std::this_thread::sleep_for(1ms);
        }
        RakNet::RakPeerInterface::DestroyInstance(pPeer);
        return uAnswer;
    }

    // How many connections the game's output says were made (its 16 and 19 lines).
    static int CountConnections(const std::string& sOutput)
    {
        int iCount = 0;
        for (const std::string sLine : {"network: packet 16 from ", "network: packet 19 from "})
        {
            for (std::size_t u = sOutput.find(sLine); u != std::string::npos; u = sOutput.find(sLine, u + 1))
            {
                ++iCount;
            }
        }
        return iCount;
    }

    // Starts iGames games of one room, each once the one before is in its lobby and the room's host answers
    // searches again (the last need not wait for that); fnOptions gives game i its options.
    ::testing::AssertionResult StartInLobby(std::vector<std::unique_ptr<ChildProcess>>& vGames, int iGames,
                                            const std::function<std::vector<std::string>(int)>& fnOptions,
                                            std::chrono::seconds oWait)
    {
        for (int i = 0; i < iGames; ++i)
        {
            vGames.push_back(StartGame(fnOptions(i)));
            const std::string sLobby = "network: InLobby local=" + std::to_string(i) + " host=0 players=";
            if (!vGames.back()->WaitForOutput(sLobby, oWait))
            {
                return ::testing::AssertionFailure() << vGames.back()->GetOutput();
            }
            if (i + 1 < iGames && !HostAnswersSearches())
            {
                return ::testing::AssertionFailure() << vGames.front()->GetOutput();
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Three games of one room race vOptions on the sample data, whose input script sets the network
    // simulation's entry to the value half a second in; the outputs of those that exited 0, in slot order.
    void RaceUnderSimulation(std::vector<std::string> vOptions, const char* szEntry, const char* szValue,
                             std::vector<std::string>& vOutputs)
    {
        TempFolder oData;
        std::filesystem::copy(GW_SAMPLE_DATA, oData.GetPath(), std::filesystem::copy_options::recursive);
        oData.WriteFile("INPUT/SIMULATION.LUA", "Events = { { time = 0.5, menu = 'Network/Error Simulation/" +
                                                    std::string(szEntry) + "', value = " + szValue +
                                                    " } }\n");
        m_sData = oData.GetPath().string();
        vOptions.insert(vOptions.end(), {"--input", "DATA:/INPUT/SIMULATION.LUA"});
        std::vector<std::unique_ptr<ChildProcess>> vGames;
        ASSERT_TRUE(StartInLobby(
            vGames, 3, [&](int) { return vOptions; }, 60s));
        for (const auto& pGame : vGames)
        {
            ASSERT_EQ(pGame->Wait(600s), 0) << pGame->GetOutput();
            vOutputs.push_back(pGame->GetOutput());
            EXPECT_EQ(vOutputs.back().find("too many refused"), std::string::npos) << vOutputs.back();
            EXPECT_EQ(vOutputs.back().find("CvAssert"), std::string::npos) << vOutputs.back();
        }
    }

    std::uint16_t m_uBase = 0;
    std::string m_sData = GW_SAMPLE_DATA; // the games' data folder
    std::vector<std::unique_ptr<TempFolder>> m_vProfiles;
};

TEST_F(GwOnlineStartTest, AGameTakesTheNextFreePortAndWithAllFiveTakenOnlinePlayEndsTheRunWithOne)
{
    {
        HeldUdpPort oFirst(m_uBase);
        auto pGame = StartGame({"--online", "host", "--frames", "30"});
        EXPECT_EQ(pGame->Wait(30s), 0) << pGame->GetOutput();
        EXPECT_NE(pGame->GetOutput().find("network: peer on port 60001\n"), std::string::npos)
            << pGame->GetOutput();
    }
    std::vector<std::unique_ptr<HeldUdpPort>> vHeld;
    for (int i = 0; i < 5; ++i)
    {
        vHeld.push_back(std::make_unique<HeldUdpPort>(static_cast<std::uint16_t>(m_uBase + i)));
    }
    auto pGame = StartGame({"--online", "quick", "--frames", "30"});
    EXPECT_EQ(pGame->Wait(30s), 1) << pGame->GetOutput();
    EXPECT_NE(pGame->GetOutput().find("online play does not start"), std::string::npos) << pGame->GetOutput();
    auto pUnknown = StartGame({"--online", "lan", "--frames", "30"});
    EXPECT_EQ(pUnknown->Wait(30s), 2) << pUnknown->GetOutput();
}

// Alone, a quick game pings each game port once, then hosts; it answers pings with the game name.
TEST_F(GwOnlineStartTest, AQuickGameAlonePingsTheFivePortsOnceHostsAndAnswersWithTheGameName)
{
    TempFolder oTrace;
    const std::string sTrace = (oTrace.GetPath() / "a.trace").string();
    auto pHost = StartGame({"--online", "quick", "--frames", "1200"}, sTrace);
    ASSERT_TRUE(pHost->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 20s))
        << pHost->GetOutput();
    EXPECT_EQ(Ping(60000), std::string("Gritway PC\0", 11));
    const std::vector<std::string> vPinged = Corvane::Core::Testing::ReadTracedPings(sTrace);
    std::vector<std::string> vExpected;
    for (int i = 0; i < 5; ++i)
    {
        vExpected.push_back("127.0.0.1|" + std::to_string(m_uBase + i));
    }
    EXPECT_EQ(vPinged, vExpected);
}

// A quick game finds a host that answers like a game but sends no slot message (a plain peer here): it
// gives up 55 game seconds after the search began, offers to host instead and ends disconnected.
TEST_F(GwOnlineStartTest, AQuickGameGivesUpOnAHostThatSendsNoSlot)
{
    RakNet::RakPeerInterface* pHost = RakNet::RakPeerInterface::GetInstance();
    RakNet::SocketDescriptor oDescriptor(60000, "127.0.0.1");
    ASSERT_EQ(pHost->Startup(4, &oDescriptor, 1), RakNet::RAKNET_STARTED);
    pHost->SetMaximumIncomingConnections(3);
    pHost->SetOfflinePingResponse("Gritway PC", 11);
    TempFolder oLog;
    const std::string sGuiLog = (oLog.GetPath() / "b.log").string();
    auto pJoiner = StartGame({"--online", "quick", "--frames", "3400", "--gui-log", sGuiLog});
    bool bConnected = false;
    const auto oEnd = std::chrono::steady_clock::now() + 60s;
    while (pJoiner->IsRunning() && std::chrono::steady_clock::now() < oEnd)
    {
        while (RakNet::Packet* pPacket = pHost->Receive())
        {
            bConnected |= pPacket->data[0] == RakNet::ID_NEW_INCOMING_CONNECTION;
            pHost->DeallocatePacket(pPacket);
        }
        std::this_thread::sleep_for(1ms);
    }
    RakNet::RakPeerInterface::DestroyInstance(pHost);
    EXPECT_EQ(pJoiner->Wait(1s), 0) << pJoiner->GetOutput();
    EXPECT_TRUE(bConnected);
    const std::string sJoiner = pJoiner->GetOutput();
    EXPECT_NE(sJoiner.find("network: host 127.0.0.1|60000\n"), std::string::npos) << sJoiner;
    EXPECT_NE(sJoiner.find("network: packet 16 from 127.0.0.1|60000\n"), std::string::npos) << sJoiner;
    EXPECT_EQ(sJoiner.find("network: InLobby"), std::string::npos) << sJoiner;
    EXPECT_EQ(
        NextStateLine(sJoiner, "network: box 3 NetworkJoiningFailed\n").rfind("network: Disconnected ", 0),
        0u)
        << sJoiner;

    const std::string sLog = TempFolder::ReadFile(sGuiLog);
    const long long iSearch = FindFrame(sLog, "pop \"NetworkSearchingRoom\"");
    const long long iFailed = FindFrame(sLog, "pop \"NetworkJoiningFailed\"");
    ASSERT_GE(iSearch, 0) << sLog;
    EXPECT_GE(iFailed - iSearch, 55 * 60) << sLog;
    EXPECT_LE(iFailed - iSearch, 55 * 60 + 30) << sLog;
}

// Two quick games meet: the second gets slot 1 from the first, and once both are in the lobby each gets
// ready on its own and both reach Ready once, the room then closed to searchers.
TEST_F(GwOnlineStartTest, TwoQuickGamesMeetInTheLobbyAndGetReadyTogether)
{
    auto pHost =
        StartGame({"--online", "quick", "--online-players", "2", "--net-record", "--frames", "3000"});
    ASSERT_TRUE(pHost->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 20s))
        << pHost->GetOutput();
    ASSERT_TRUE(HostAnswersSearches()) << pHost->GetOutput();
    auto pJoiner = StartGame({"--online", "quick", "--online-players", "2", "--frames", "3000"});
    ASSERT_TRUE(pJoiner->WaitForOutput("network: InLobby local=1 host=0 players=2\n", 20s))
        << pJoiner->GetOutput();
    for (ChildProcess* pGame : {pHost.get(), pJoiner.get()})
    {
        ASSERT_TRUE(pGame->WaitForOutput("network: Ready ", 20s)) << pGame->GetOutput();
    }
    EXPECT_EQ(Ping(60000), "");
    for (ChildProcess* pGame : {pHost.get(), pJoiner.get()})
    {
        EXPECT_EQ(pGame->Wait(60s), 0) << pGame->GetOutput();
        const std::string sOutput = pGame->GetOutput();
        EXPECT_EQ(sOutput.find("network: Ready "), sOutput.rfind("network: Ready ")) << sOutput;
    }
    // The host's recording: its messages in time order, the slot it gave among them.
    const std::string sRecording =
        TempFolder::ReadFile(m_vProfiles.front()->GetPath() / "NetworkFileSimulation.NFS");
    float fPrevious = 0.0f;
    std::vector<std::uint8_t> vIds;
    for (std::size_t u = 0; u + 8 <= sRecording.size();)
    {
        float fTime = 0.0f;
        std::uint32_t uLength = 0;
        std::memcpy(&fTime, sRecording.data() + u, 4);
        std::memcpy(&uLength, sRecording.data() + u + 4, 4);
        ASSERT_LE(u + 8 + uLength, sRecording.size());
        EXPECT_GE(fTime, fPrevious);
        fPrevious = fTime;
        vIds.push_back(static_cast<std::uint8_t>(sRecording[u + 8]));
        u += 8 + uLength;
    }
    EXPECT_NE(std::find(vIds.begin(), vIds.end(), 135), vIds.end()) << vIds.size();
}

// A private room answers with the game name, its name and the shared password; a quick search passes it
// by, a private search joins it.
TEST_F(GwOnlineStartTest, OnlyAPrivateSearchJoinsThePrivateRoom)
{
    auto pPrivateHost = StartGame({"--online", "private-host", "--frames", "3000"});
    ASSERT_TRUE(pPrivateHost->WaitForOutput("network: InLobby local=0 host=0", 20s))
        << pPrivateHost->GetOutput();
    EXPECT_EQ(Ping(60000), std::string("Gritway PCzupogritway\0", 22));
    auto pQuick = StartGame({"--online", "quick", "--frames", "3000"});
    ASSERT_TRUE(pQuick->WaitForOutput("network: InLobby local=0 host=0", 20s)) << pQuick->GetOutput();
    auto pPrivate = StartGame({"--online", "private", "--frames", "3000"});
    ASSERT_TRUE(pPrivate->WaitForOutput("network: packet 16 from 127.0.0.1|60000\n", 20s))
        << pPrivate->GetOutput();
    EXPECT_NE(pPrivate->GetOutput().find("network: host 127.0.0.1|60000\n"), std::string::npos);
    EXPECT_EQ(pQuick->GetOutput().find("network: host "), std::string::npos) << pQuick->GetOutput();
    EXPECT_TRUE(pPrivateHost->WaitForOutput("network: packet 19 from 127.0.0.1|60002\n", 5s))
        << pPrivateHost->GetOutput();
    EXPECT_EQ(pPrivateHost->GetOutput().find("packet 19 from 127.0.0.1|60001"), std::string::npos);
}

// Four quick games meet in one room: the first hosts and gives slots 1-3 in join order, every game learns
// every other and ends up connected to the three others, and all four get ready and reach Ready once; the
// room then answers no search.
TEST_F(GwOnlineStartTest, FourQuickGamesMeetInOneLobbyAndReachReadyTogether)
{
    std::vector<std::unique_ptr<ChildProcess>> vGames;
    ASSERT_TRUE(StartInLobby(
        vGames, 4,
        [&](int) {
            return std::vector<std::string>{"--online", "quick",    "--online-players",
                                            "4",        "--frames", "30000"};
        },
        20s));
    for (const auto& pGame : vGames)
    {
        ASSERT_TRUE(pGame->WaitForOutput("network: Ready local=", 30s)) << pGame->GetOutput();
    }
    EXPECT_EQ(Ping(60000), "");
    for (const auto& pGame : vGames)
    {
        const std::string sOutput = pGame->GetOutput();
        EXPECT_NE(sOutput.find("network: Ready local="), std::string::npos) << sOutput;
        EXPECT_EQ(sOutput.find("network: Ready "), sOutput.rfind("network: Ready ")) << sOutput;
        EXPECT_NE(sOutput.find(" players=4\n"), std::string::npos) << sOutput;
        EXPECT_TRUE(RunUntil([&] { return CountConnections(pGame->GetOutput()) == 3; }, 10s)) << sOutput;
    }
}

// Four games in a lobby that waits for a fifth player: a fifth quick game finds no open room and hosts its
// own; a direct connection to the full host is refused. When the host's run ends, the three others agree
// on the second game as host, which opens the room again and gives its free slot 0 to a new game.
TEST_F(GwOnlineStartTest, WhenTheHostLeavesTheLobbyTheOthersAgreeOnTheNextWhoTakesANewPlayer)
{
    std::vector<std::unique_ptr<ChildProcess>> vGames;
    ASSERT_TRUE(StartInLobby(
        vGames, 4,
        [&](int i)
        {
            const char* szFrames = i == 0 ? "12000" : "60000";
            return std::vector<std::string>{"--online", "quick",    "--online-players",
                                            "5",        "--frames", szFrames};
        },
        20s));
    for (const auto& pGame : vGames)
    {
        ASSERT_TRUE(RunUntil([&] { return CountConnections(pGame->GetOutput()) == 3; }, 20s))
            << pGame->GetOutput();
    }
    auto pFifth = StartGame({"--online", "quick", "--frames", "1200"});
    EXPECT_EQ(pFifth->Wait(30s), 0) << pFifth->GetOutput();
    EXPECT_NE(pFifth->GetOutput().find("network: InLobby local=0 host=0 players=1\n"), std::string::npos)
        << pFifth->GetOutput();
    EXPECT_EQ(pFifth->GetOutput().find("network: host "), std::string::npos) << pFifth->GetOutput();
    EXPECT_EQ(ConnectDirectly(60000), RakNet::ID_NO_FREE_INCOMING_CONNECTIONS);
    EXPECT_EQ(vGames[0]->GetOutput().find("no free slot"), std::string::npos);

    // Its frame limit under the sanitizers and a loaded machine can take more than a minute.
    EXPECT_EQ(vGames[0]->Wait(180s), 0) << vGames[0]->GetOutput();
    for (std::size_t i = 1; i < vGames.size(); ++i)
    {
        EXPECT_TRUE(vGames[i]->WaitForOutput("network: packet 21 from 127.0.0.1|60000\n", 20s))
            << vGames[i]->GetOutput();
        EXPECT_TRUE(vGames[i]->WaitForOutput("network: new host slot 1\n", 20s)) << vGames[i]->GetOutput();
    }
    EXPECT_EQ(Ping(60001), std::string("Gritway PC\0", 11)) << vGames[1]->GetOutput();
    auto pNew = StartGame({"--online", "quick", "--frames", "30000"});
    EXPECT_TRUE(pNew->WaitForOutput("network: InLobby local=0 host=1 players=", 20s)) << pNew->GetOutput();
    EXPECT_NE(pNew->GetOutput().find("network: host 127.0.0.1|60001\n"), std::string::npos)
        << pNew->GetOutput();
}

} // namespace

namespace
{

// A results table's lines as "rank name time", with " (estimated)" after an estimated time (the best lap is
// each peer's own measure of the laps it saw), from the header on; empty without one.
std::vector<std::string> ResultsOf(const std::string& sOutput)
{
    std::vector<std::string> vLines;
    const std::size_t uHeader = sOutput.find("rank, name, best lap, time\n");
    if (uHeader == std::string::npos)
    {
        return vLines;
    }
    std::istringstream oLines(sOutput.substr(uHeader));
    std::string sLine;
    std::getline(oLines, sLine);
    while (std::getline(oLines, sLine) && !sLine.empty() &&
           std::isdigit(static_cast<unsigned char>(sLine[0])))
    {
        // A name may hold spaces: the times are the last two fields before the mark.
        const std::string sMark = " (estimated)";
        const bool bMarked =
            sLine.size() > sMark.size() && sLine.substr(sLine.size() - sMark.size()) == sMark;
        const std::string sTimes = bMarked ? sLine.substr(0, sLine.size() - sMark.size()) : sLine;
        const std::size_t uTime = sTimes.rfind(' ');
        const std::size_t uBestLap = sTimes.rfind(' ', uTime - 1);
        vLines.push_back(sTimes.substr(0, uBestLap) + sTimes.substr(uTime) + (bMarked ? sMark : ""));
    }
    return vLines;
}

// A results line's fields: rank, name, time (a line of ResultsOf).
std::vector<std::string> FieldsOf(const std::string& sLine)
{
    const std::size_t uName = sLine.find(' ') + 1;
    const std::size_t uMark = sLine.find(" (");
    const std::size_t uTime = sLine.rfind(' ', uMark == std::string::npos ? std::string::npos : uMark - 1);
    return {sLine.substr(0, uName - 1), sLine.substr(uName, uTime - uName),
            sLine.substr(uTime + 1, uMark == std::string::npos ? std::string::npos : uMark - uTime - 1)};
}

// A table's racer names, sorted.
std::vector<std::string> NamesOf(const std::vector<std::string>& vTable)
{
    std::vector<std::string> vNames;
    for (const std::string& sLine : vTable)
    {
        vNames.push_back(FieldsOf(sLine)[1]);
    }
    std::sort(vNames.begin(), vNames.end());
    return vNames;
}

// The options with the player's name.
std::vector<std::string> Named(std::vector<std::string> vOptions, const char* szName)
{
    vOptions.insert(vOptions.end(), {"--player-name", szName});
    return vOptions;
}

} // namespace

// Two games race one race of the host's choice on loopback, the computer driving their players' trucks,
// and print the same ranking with the same finish times, each player's truck under its player's name and
// the computer drivers' under theirs; then each says what it sent and received.
TEST_F(GwOnlineStartTest, TwoGamesRaceTheHostsRaceAndPrintTheSameResults)
{
    const std::vector<std::string> vOptions = {
        "--online", "quick", "--online-players", "2", "--fake-player", "--race", "CIRCUIT_A",
        "--laps",   "1",     "--opponents",      "2", "--frames",      "40000"};
    auto pHost = StartGame(Named(vOptions, "Ada"));
    ASSERT_TRUE(pHost->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 20s))
        << pHost->GetOutput();
    ASSERT_TRUE(HostAnswersSearches()) << pHost->GetOutput();
    auto pJoiner = StartGame(Named(vOptions, "Grace"));
    std::vector<std::vector<std::string>> vTables;
    for (ChildProcess* pGame : {pHost.get(), pJoiner.get()})
    {
        ASSERT_EQ(pGame->Wait(240s), 0) << pGame->GetOutput();
        const std::string sOutput = pGame->GetOutput();
        EXPECT_NE(sOutput.find("network: bytes per second sent "), std::string::npos) << sOutput;
        vTables.push_back(ResultsOf(sOutput));
    }
    EXPECT_EQ(vTables[0].size(), 4u) << pHost->GetOutput();
    EXPECT_EQ(vTables[0], vTables[1]) << pHost->GetOutput() << pJoiner->GetOutput();
    // Slots 2 and 3 are the computer's, named from slot + 1.
    const std::vector<std::string> vNames = {"Ada", "Grace", "Lindqvist", "Moreau"};
    EXPECT_EQ(NamesOf(vTables[0]), vNames) << pHost->GetOutput();
}

namespace
{

// Every results table of a run, in the order printed.
std::vector<std::vector<std::string>> AllResultsOf(const std::string& sOutput)
{
    std::vector<std::vector<std::string>> vTables;
    for (std::size_t u = sOutput.find("rank, name, best lap, time\n"); u != std::string::npos;
         u = sOutput.find("rank, name, best lap, time\n", u + 1))
    {
        vTables.push_back(ResultsOf(sOutput.substr(u)));
    }
    return vTables;
}

// Per results table of a one-lap race's output: how many racers' times it gives unestimated, and the lines
// of those whose time is not their one lap (a race time measured from another moment than the race's start,
// or a race of more laps than chosen).
struct OneLapCheck
{
    int m_iChecked = 0;
    std::vector<std::string> m_vOff;
};

std::vector<OneLapCheck> CheckOneLapTimes(const std::string& sOutput)
{
    std::vector<OneLapCheck> vChecks;
    std::istringstream oLines(sOutput);
    bool bInTable = false;
    for (std::string sLine; std::getline(oLines, sLine);)
    {
        if (sLine == "rank, name, best lap, time")
        {
            vChecks.emplace_back();
            bInTable = true;
            continue;
        }
        bInTable = bInTable && !sLine.empty() && std::isdigit(static_cast<unsigned char>(sLine[0]));
        if (!bInTable || sLine.find(" (estimated)") != std::string::npos)
        {
            continue;
        }
        const std::size_t uTime = sLine.rfind(' ');
        const std::size_t uBestLap = sLine.rfind(' ', uTime - 1);
        ++vChecks.back().m_iChecked;
        if (sLine.substr(uBestLap + 1, uTime - uBestLap - 1) != sLine.substr(uTime + 1))
        {
            vChecks.back().m_vOff.push_back(sLine);
        }
    }
    return vChecks;
}

// The output's lines that begin with the text, in order.
std::vector<std::string> LinesOf(const std::string& sOutput, const std::string& sStart)
{
    std::vector<std::string> vLines;
    std::istringstream oLines(sOutput);
    for (std::string sLine; std::getline(oLines, sLine);)
    {
        if (sLine.rfind(sStart, 0) == 0)
        {
            vLines.push_back(sLine);
        }
    }
    return vLines;
}

// A grid line's points in starting order.
std::vector<int> GridPoints(const std::string& sLine)
{
    std::vector<int> vPoints;
    std::istringstream oFields(sLine.substr(sLine.find("grid") + 4));
    for (std::string sEntry; oFields >> sEntry;)
    {
        vPoints.push_back(std::stoi(sEntry.substr(sEntry.find(':') + 1)));
    }
    return vPoints;
}

// The race options of N games of one room: the players' trucks driven by the computer, the rest of a field
// of ten computer drivers, one lap of the sample circuit.
std::vector<std::string> RaceOptions(int iGames, const char* szFrames, int iRaces = 1, int iLaps = 1)
{
    return {"--online",
            "quick",
            "--online-players",
            std::to_string(iGames),
            "--fake-player",
            "--race",
            "CIRCUIT_A",
            "--laps",
            std::to_string(iLaps),
            "--opponents",
            std::to_string(10 - iGames),
            "--online-races",
            std::to_string(iRaces),
            "--frames",
            szFrames};
}

// A results line's time ("rank name m:ss.mmm", a mark after it or not) in milliseconds.
int TimeOf(const std::string& sLine)
{
    const std::string sTime = FieldsOf(sLine)[2];
    const std::size_t uColon = sTime.find(':');
    const std::size_t uDot = sTime.find('.');
    return std::stoi(sTime.substr(0, uColon)) * 60000 +
           std::stoi(sTime.substr(uColon + 1, uDot - uColon - 1)) * 1000 + std::stoi(sTime.substr(uDot + 1));
}

} // namespace

// Three games race two laps of the host's choice: every game prints the same ranking with the same finish
// times to the millisecond, ranked by those times, from the same grid, each player's truck under its
// player's name.
TEST_F(GwOnlineStartTest, ThreeGamesRaceTwoLapsAndPrintTheSameRankingAndTimes)
{
    const char* const aszPlayers[] = {"Ada", "Grace", "Hedy"};
    std::vector<std::unique_ptr<ChildProcess>> vGames;
    ASSERT_TRUE(StartInLobby(
        vGames, 3, [&](int i) { return Named(RaceOptions(3, "80000", 1, 2), aszPlayers[i]); }, 60s));
    std::vector<std::string> vOutputs;
    for (const auto& pGame : vGames)
    {
        ASSERT_EQ(pGame->Wait(600s), 0) << pGame->GetOutput();
        vOutputs.push_back(pGame->GetOutput());
        EXPECT_EQ(vOutputs.back().find("too many refused"), std::string::npos) << vOutputs.back();
        EXPECT_EQ(vOutputs.back().find("CvAssert"), std::string::npos) << vOutputs.back();
    }
    const std::vector<std::string> vTable = ResultsOf(vOutputs[0]);
    ASSERT_EQ(vTable.size(), 10u) << vOutputs[0];
    std::vector<int> vTimes;
    std::transform(vTable.begin(), vTable.end(), std::back_inserter(vTimes), TimeOf);
    EXPECT_TRUE(std::is_sorted(vTimes.begin(), vTimes.end())) << vOutputs[0];
    EXPECT_GT(vTimes.front(), 60000) << vOutputs[0]; // two laps of about 48 s each
    const std::vector<std::string> vNames = {"Ada",      "Ferreira", "Grace", "Haddad", "Hedy",
                                             "Kowalski", "Moreau",   "Novak", "Quinn",  "Tanaka"};
    EXPECT_EQ(NamesOf(vTable), vNames) << vOutputs[0];
    for (std::size_t i = 1; i < vOutputs.size(); ++i)
    {
        EXPECT_EQ(ResultsOf(vOutputs[i]), vTable) << vOutputs[0] << vOutputs[i];
        EXPECT_EQ(LinesOf(vOutputs[i], "network: grid "), LinesOf(vOutputs[0], "network: grid "))
            << vOutputs[i];
    }
}

// Three games race one lap while each loses a tenth of what it sends, the developer menu's error simulation
// set by an input script as they meet in the lobby: they print the same table, none refuses a message, and
// each ends its run itself once its race is over (it prints its traffic), not at its frame limit.
TEST_F(GwOnlineStartTest, ThreeGamesThatLoseATenthOfTheirPacketsPrintTheSameTable)
{
    // A lap takes about 8000 frames with the lobby; the frame limit keeps a game that fails to leave short,
    // also under the sanitizers.
    std::vector<std::string> vOutputs;
    ASSERT_NO_FATAL_FAILURE(RaceUnderSimulation(RaceOptions(3, "20000"), "PacketLoss", "0.1", vOutputs));
    for (const std::string& sOutput : vOutputs)
    {
        const std::size_t uLoss = sOutput.find("network: simulation loss 0.10 ping 0+0 bits 0\n");
        // The last to join may be ready before its own script's time comes, but never races before it.
        EXPECT_LT(uLoss, sOutput.find("network: Loading ")) << sOutput;
        EXPECT_NE(sOutput.find("network: bytes per second sent "), std::string::npos) << sOutput;
    }
    ASSERT_EQ(ResultsOf(vOutputs[0]).size(), 10u) << vOutputs[0];
    for (std::size_t i = 1; i < vOutputs.size(); ++i)
    {
        EXPECT_EQ(ResultsOf(vOutputs[i]), ResultsOf(vOutputs[0])) << vOutputs[0] << vOutputs[i];
    }
}

// Each message waits up to 0.8 s before it goes, and those of different channels overtake each other: the
// host's results may come well before a finishing passage they took the time from. A joiner's table still
// marks only the host's estimates.
TEST_F(GwOnlineStartTest, ThreeGamesWhoseMessagesComeLateOutOfTurnPrintTheSameTable)
{
    std::vector<std::string> vOutputs;
    ASSERT_NO_FATAL_FAILURE(RaceUnderSimulation(RaceOptions(3, "20000"), "PingRand", "800", vOutputs));
    ASSERT_EQ(ResultsOf(vOutputs[0]).size(), 10u) << vOutputs[0];
    for (std::size_t i = 1; i < vOutputs.size(); ++i)
    {
        EXPECT_NE(vOutputs[i].find("network: simulation loss 0.00 ping 0+800 bits 0\n"), std::string::npos)
            << vOutputs[i];
        EXPECT_EQ(ResultsOf(vOutputs[i]), ResultsOf(vOutputs[0])) << vOutputs[0] << vOutputs[i];
    }
}

// A hostile peer joins the lobby of three games (which wait for a fourth player) and, once they are ready,
// sends each of them seeded random game messages: each game drops it for its refused messages, and the
// three then race and print the same table.
TEST_F(GwOnlineStartTest, ThreeGamesDropANoisyPeerFromTheirLobbyAndThenRaceAlike)
{
    std::vector<std::string> vOptions = RaceOptions(3, "20000");
    *(std::find(vOptions.begin(), vOptions.end(), "--online-players") + 1) = "4";
    std::vector<std::unique_ptr<ChildProcess>> vGames;
    ASSERT_TRUE(StartInLobby(
        vGames, 3, [&](int) { return vOptions; }, 60s));
    NoiseClient oNoise(20261228);
    ASSERT_TRUE(oNoise.Start());
    oNoise.Connect(60000);
    const auto fnConnected = [&]
    {
        oNoise.Pump();
        return oNoise.GetConnectionCount() == 3;
    };
    ASSERT_TRUE(RunUntil(fnConnected, 60s)) << vGames[0]->GetOutput();
    // The games see a fourth player and get ready; the lobby then waits for the noisy one alone.
    RunUntil(
        [&]
        {
            oNoise.Pump();
            return false;
        },
        3s);
    const auto fnAllDropped = [&]
    {
        oNoise.Pump();
        oNoise.SendNoise();
        return std::all_of(
            vGames.begin(), vGames.end(),
            [](const auto& pGame)
            { return pGame->GetOutput().find("too many refused messages from ") != std::string::npos; });
    };
    ASSERT_TRUE(RunUntil(fnAllDropped, 60s)) << vGames[0]->GetOutput() << vGames[1]->GetOutput();
    std::vector<std::string> vOutputs;
    for (const auto& pGame : vGames)
    {
        ASSERT_EQ(pGame->Wait(600s), 0) << pGame->GetOutput();
        vOutputs.push_back(pGame->GetOutput());
        EXPECT_EQ(vOutputs.back().find("CvAssert"), std::string::npos) << vOutputs.back();
    }
    // A field the host counted while the noisy peer held a slot has one truck fewer.
    ASSERT_GE(ResultsOf(vOutputs[0]).size(), 9u) << vOutputs[0];
    for (std::size_t i = 1; i < vOutputs.size(); ++i)
    {
        EXPECT_EQ(ResultsOf(vOutputs[i]), ResultsOf(vOutputs[0])) << vOutputs[0] << vOutputs[i];
    }
}

// Four games race two races of one lap: every game prints the same two tables, and the second race starts
// from the grid sorted by the first race's points (10 for the winner down to 1 for the tenth). In both races
// of every game a finished racer's time is its lap.
TEST_F(GwOnlineStartTest, FourGamesRaceTwoRacesTheSecondFromTheGridByPoints)
{
    std::vector<std::unique_ptr<ChildProcess>> vGames;
    ASSERT_TRUE(StartInLobby(
        vGames, 4, [&](int) { return RaceOptions(4, "80000", 2); }, 60s));
    std::vector<std::string> vOutputs;
    for (const auto& pGame : vGames)
    {
        ASSERT_EQ(pGame->Wait(600s), 0) << pGame->GetOutput();
        vOutputs.push_back(pGame->GetOutput());
        EXPECT_EQ(vOutputs.back().find("CvAssert"), std::string::npos) << vOutputs.back();
        const std::vector<OneLapCheck> vChecks = CheckOneLapTimes(vOutputs.back());
        ASSERT_EQ(vChecks.size(), 2u) << vOutputs.back();
        for (const OneLapCheck& oCheck : vChecks)
        {
            EXPECT_GT(oCheck.m_iChecked, 0) << vOutputs.back();
            EXPECT_EQ(oCheck.m_vOff, std::vector<std::string>()) << vOutputs.back();
        }
    }
    const std::vector<std::vector<std::string>> vTables = AllResultsOf(vOutputs[0]);
    ASSERT_EQ(vTables.size(), 2u) << vOutputs[0];
    EXPECT_EQ(vTables[0].size(), 10u) << vOutputs[0];
    const std::vector<std::string> vGrids = LinesOf(vOutputs[0], "network: grid ");
    ASSERT_EQ(vGrids.size(), 2u) << vOutputs[0];
    const std::vector<int> vPoints = GridPoints(vGrids[1]);
    EXPECT_TRUE(std::is_sorted(vPoints.rbegin(), vPoints.rend())) << vGrids[1];
    EXPECT_EQ(std::accumulate(vPoints.begin(), vPoints.end(), 0), 55) << vGrids[1];
    for (std::size_t i = 1; i < vOutputs.size(); ++i)
    {
        const std::vector<std::vector<std::string>> vOthers = AllResultsOf(vOutputs[i]);
        ASSERT_EQ(vOthers.size(), vTables.size()) << vOutputs[i];
        for (std::size_t uRace = 0; uRace < vTables.size(); ++uRace)
        {
            EXPECT_EQ(vOthers[uRace], vTables[uRace]) << vOutputs[0] << vOutputs[i];
        }
        EXPECT_EQ(LinesOf(vOutputs[i], "network: grid "), vGrids) << vOutputs[i];
    }
}

// Three games race; the third ends its run mid-race (a frame limit). The host drives its trucks, the two
// others name it among the departed and print the same table. Of two games, the one left is told of the lost
// connection.
TEST_F(GwOnlineStartTest, APlayerWhoLeavesMidRaceIsReplacedByTheHostsComputerDriver)
{
    for (const int iGames : {3, 2})
    {
        SCOPED_TRACE(iGames);
        std::vector<std::unique_ptr<ChildProcess>> vGames;
        ASSERT_TRUE(StartInLobby(
            vGames, iGames, [&](int i) { return RaceOptions(iGames, i + 1 == iGames ? "2400" : "60000"); },
            60s));
        const std::size_t uLeaver = vGames.size() - 1;
        ASSERT_EQ(vGames[uLeaver]->Wait(300s), 0) << vGames[uLeaver]->GetOutput();
        EXPECT_NE(vGames[uLeaver]->GetOutput().find("network: Playing "), std::string::npos);
        std::vector<std::string> vOutputs;
        for (std::size_t i = 0; i < uLeaver; ++i)
        {
            ASSERT_EQ(vGames[i]->Wait(300s), 0) << vGames[i]->GetOutput();
            vOutputs.push_back(vGames[i]->GetOutput());
            EXPECT_EQ(vOutputs.back().find("too many refused"), std::string::npos) << vOutputs.back();
            EXPECT_EQ(ResultsOf(vOutputs.back()).size(), 10u) << vOutputs.back();
        }
        if (iGames == 3)
        {
            for (const std::string& sOutput : vOutputs)
            {
                EXPECT_EQ(LinesOf(sOutput, "network: departed "),
                          std::vector<std::string>{"network: departed Player 1"})
                    << sOutput;
            }
            EXPECT_EQ(LinesOf(vOutputs[0], "network: orphans "),
                      std::vector<std::string>{"network: orphans 2 6"})
                << vOutputs[0];
            EXPECT_EQ(ResultsOf(vOutputs[1]), ResultsOf(vOutputs[0])) << vOutputs[0] << vOutputs[1];
        }
        else
        {
            EXPECT_NE(vOutputs[0].find("network: box 3 NetworkDisconnection\n"), std::string::npos)
                << vOutputs[0];
        }
    }
}

// Three games race and the host is killed mid-race: the two others agree on the second game as the new host,
// which takes the host's trucks and those of the empty slot within the peers' time-out, and both finish the
// race with the same table.
TEST_F(GwOnlineStartTest, WhenTheHostDiesMidRaceTheNextHostCarriesTheRaceToItsResults)
{
    std::vector<std::unique_ptr<ChildProcess>> vGames;
    ASSERT_TRUE(StartInLobby(
        vGames, 3, [&](int) { return RaceOptions(3, "60000"); }, 60s));
    ASSERT_TRUE(vGames[0]->WaitForOutput("network: Playing ", 120s)) << vGames[0]->GetOutput();
    std::this_thread::sleep_for(1s);
    vGames[0]->Signal(SIGKILL);
    const auto oKilled = std::chrono::steady_clock::now();
    ASSERT_TRUE(vGames[1]->WaitForOutput("network: orphans 0 3 4 7 8\n", 60s)) << vGames[1]->GetOutput();
    const auto oTakenOver = std::chrono::steady_clock::now() - oKilled;
    std::vector<std::string> vOutputs;
    for (std::size_t i = 1; i < vGames.size(); ++i)
    {
        ASSERT_EQ(vGames[i]->Wait(300s), 0) << vGames[i]->GetOutput();
        vOutputs.push_back(vGames[i]->GetOutput());
        EXPECT_NE(vOutputs.back().find("network: new host slot 1\n"), std::string::npos) << vOutputs.back();
        EXPECT_EQ(vOutputs.back().find("too many refused"), std::string::npos) << vOutputs.back();
    }
    EXPECT_EQ(ResultsOf(vOutputs[0]).size(), 10u) << vOutputs[0];
    EXPECT_EQ(ResultsOf(vOutputs[0]), ResultsOf(vOutputs[1])) << vOutputs[0] << vOutputs[1];
    // The peers' time-out is 10 s of wall time: the sanitizers slow the frames, not the time-out.
    EXPECT_LT(oTakenOver, 12s);
}

namespace
{

// Games that meet through the online service's lobbies: the users of one registry of the test's own.
class GwSteamOnlineTest : public GwOnlineStartTest
{
protected:
    std::unique_ptr<ChildProcess> StartSteamGame(std::vector<std::string> vOptions, const std::string& sUser,
                                                 const std::string& sFriends = "")
    {
        vOptions.insert(vOptions.end(), {"--online-service", "steam"});
        return StartGame(vOptions, "",
                         {{"GW_STEAM_REGISTRY", m_oRegistry.GetPath().string()},
                          {"GW_STEAM_USER", sUser},
                          {"GW_STEAM_FRIENDS", sFriends}});
    }

    TempFolder m_oRegistry;
};

} // namespace

// B's search finds A's lobby and joins it; A connects to B when told of it, and gives it slot 1; both get
// ready together.
TEST_F(GwSteamOnlineTest, TwoFriendsMeetThroughALobbyAndGetReady)
{
    auto pHost =
        StartSteamGame({"--online", "host", "--online-players", "2", "--frames", "3000"}, "1:Ann", "2");
    ASSERT_TRUE(pHost->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 20s))
        << pHost->GetOutput();
    auto pJoiner =
        StartSteamGame({"--online", "quick", "--online-players", "2", "--frames", "3000"}, "2:Bob", "1");
    ASSERT_TRUE(pJoiner->WaitForOutput("network: InLobby local=1 host=0 players=2\n", 20s))
        << pJoiner->GetOutput();
    for (ChildProcess* pGame : {pHost.get(), pJoiner.get()})
    {
        ASSERT_TRUE(pGame->WaitForOutput("network: Ready ", 20s)) << pGame->GetOutput();
    }
    for (ChildProcess* pGame : {pHost.get(), pJoiner.get()})
    {
        EXPECT_EQ(pGame->Wait(60s), 0) << pGame->GetOutput();
    }
    // The host connected to the joiner, not the other way round.
    EXPECT_NE(pHost->GetOutput().find("network: packet 16 from "), std::string::npos) << pHost->GetOutput();
    EXPECT_NE(pJoiner->GetOutput().find("network: packet 19 from "), std::string::npos)
        << pJoiner->GetOutput();
}

// A friends-only lobby is not found by a stranger, who is offered to host; a private search fails at the
// search time-out, 55 game seconds on.
TEST_F(GwSteamOnlineTest, AHiddenLobbyIsNotFoundAndAPrivateSearchTimesOut)
{
    auto pHost = StartSteamGame({"--online", "private-host", "--frames", "3000"}, "1:Ann");
    ASSERT_TRUE(pHost->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 20s))
        << pHost->GetOutput();
    auto pStranger = StartSteamGame({"--online", "quick", "--frames", "600"}, "2:Bob");
    TempFolder oLog;
    const std::string sGuiLog = (oLog.GetPath() / "c.log").string();
    auto pPrivate =
        StartSteamGame({"--online", "private", "--frames", "3600", "--gui-log", sGuiLog}, "3:Cid", "1");
    EXPECT_EQ(pStranger->Wait(60s), 0) << pStranger->GetOutput();
    EXPECT_NE(pStranger->GetOutput().find("network: box 3 NetworkCreatePrompt\n"), std::string::npos)
        << pStranger->GetOutput();
    EXPECT_EQ(pPrivate->Wait(60s), 0) << pPrivate->GetOutput();
    const std::string sLog = TempFolder::ReadFile(sGuiLog);
    const long long iSearch = FindFrame(sLog, "pop \"NetworkSearchingRoom\"");
    const long long iFailed = FindFrame(sLog, "pop \"NetworkSearchFailed\"");
    ASSERT_GE(iSearch, 0) << sLog;
    EXPECT_GE(iFailed - iSearch, 55 * 60) << sLog;
    EXPECT_LE(iFailed - iSearch, 55 * 60 + 30) << sLog;
}

// Of three lobbies, the first two full, a quick search joins the third.
TEST_F(GwSteamOnlineTest, ASearchPassesFullLobbiesAndJoinsTheNext)
{
    {
        SteamRegistry oRegistry(m_oRegistry.GetPath());
        oRegistry.Change(
            [](SteamRegistryData& oData)
            {
                for (std::uint64_t uLobby = 1; uLobby <= 2; ++uLobby)
                {
                    oData.m_vLobbies.push_back(
                        {uLobby, 10 + uLobby, true, true, 1, "", {{10 + uLobby, true, "127.0.0.1", 9}}});
                }
                oData.m_uNextLobby = 3;
                return true;
            });
    }
    auto pHost = StartSteamGame({"--online", "host", "--frames", "3000"}, "1:Ann");
    ASSERT_TRUE(pHost->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 20s))
        << pHost->GetOutput();
    auto pJoiner = StartSteamGame({"--online", "quick", "--frames", "3000"}, "2:Bob");
    ASSERT_TRUE(pJoiner->WaitForOutput("network: InLobby local=1 host=0 players=2\n", 20s))
        << pJoiner->GetOutput();
}

// An invitation to A's lobby reaches C in the main menu, logged on (user state 6): C starts the network and
// joins A.
TEST_F(GwSteamOnlineTest, AnInvitationBringsAPlayerFromTheMenuIntoTheLobby)
{
    auto pHost = StartSteamGame({"--online", "private-host", "--frames", "3000"}, "1:Ann", "3");
    ASSERT_TRUE(pHost->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 20s))
        << pHost->GetOutput();
    {
        SteamRegistry oRegistry(m_oRegistry.GetPath());
        oRegistry.Change(
            [](SteamRegistryData& oData)
            {
                oData.m_vInvitations.push_back({3, oData.m_vLobbies.at(0).m_uId, 1});
                return true;
            });
    }
    auto pInvited = StartSteamGame({"--frames", "3000"}, "3:Cid", "1");
    ASSERT_TRUE(pInvited->WaitForOutput("network: InLobby local=1 host=0 players=2\n", 30s))
        << pInvited->GetOutput();
}

// Logged off, or on a registry without the game's boards, a game waits in the menus and ends its run at
// once: the worker's lookups end and nothing waits for the service.
TEST_F(GwSteamOnlineTest, AGameOfflineOrWithoutItsBoardsEndsAtOnce)
{
    {
        SteamRegistry oRegistry(m_oRegistry.GetPath());
        oRegistry.Change(
            [](SteamRegistryData& oData)
            {
                oData.m_vBoards.push_back({1, "SOME_OTHER_BOARD", {}});
                return true;
            });
    }
    for (const char* szOffline : {"1", "0"})
    {
        const auto oStart = std::chrono::steady_clock::now();
        auto pGame = StartGame({"--online-service", "steam", "--frames", "120"}, "",
                               {{"GW_STEAM_REGISTRY", m_oRegistry.GetPath().string()},
                                {"GW_STEAM_USER", "4:Dan"},
                                {"GW_STEAM_OFFLINE", szOffline}});
        EXPECT_EQ(pGame->Wait(30s), 0) << pGame->GetOutput();
        EXPECT_LT(std::chrono::steady_clock::now() - oStart, 10s) << szOffline;
    }
}

namespace
{

// The registry's scores on a board, as "user:score" in the board's order.
std::vector<std::string> ScoresOn(const std::filesystem::path& oRegistry, const std::string& sBoard)
{
    SteamRegistryData oData;
    std::vector<std::string> vScores;
    if (!SteamRegistry(oRegistry).Read(oData))
    {
        return vScores;
    }
    for (const SteamRegistryData::Board& oBoard : oData.m_vBoards)
    {
        for (const SteamRegistryData::Score& oScore : oBoard.m_vScores)
        {
            if (oBoard.m_sName == sBoard)
            {
                vScores.push_back(std::to_string(oScore.m_uUser) + ":" + std::to_string(oScore.m_iScore));
            }
        }
    }
    return vScores;
}

// One user's upload to a board by its name, as a game of that user makes it; whether the board was found.
class BoardUpload
{
public:
    BoardUpload(const std::filesystem::path& oRegistry, std::uint64_t uUser) : m_oRegistry(oRegistry)
    {
        m_oConfig.m_uId = uUser;
        m_pStats = std::make_unique<ISteamUserStats>(m_oUserFolder.GetPath() / "Achievements.txt", &m_oConfig,
                                                     &m_oRegistry);
    }

    bool Upload(const std::string& sBoard, std::int32_t iScore)
    {
        m_oFind.Set(m_pStats->FindLeaderboard(sBoard.c_str()), this, &BoardUpload::OnFound);
        SteamAPI_RunCallbacks();
        if (m_uBoard == 0)
        {
            return false;
        }
        m_oUpload.Set(m_pStats->UploadLeaderboardScore(m_uBoard, k_ELeaderboardUploadScoreMethodKeepBest,
                                                       iScore, nullptr, 0),
                      this, &BoardUpload::OnUploaded);
        SteamAPI_RunCallbacks();
        return true;
    }

private:
    void OnFound(LeaderboardFindResult_t* pResult, bool)
    {
        m_uBoard = pResult->m_uFound ? pResult->m_uBoard : 0;
    }
    void OnUploaded(LeaderboardScoreUploaded_t*, bool) {}

    TempFolder m_oUserFolder;
    SteamUserConfig m_oConfig;
    SteamRegistry m_oRegistry;
    std::unique_ptr<ISteamUserStats> m_pStats;
    CCallResult<BoardUpload, LeaderboardFindResult_t> m_oFind;
    CCallResult<BoardUpload, LeaderboardScoreUploaded_t> m_oUpload;
    SteamLeaderboard_t m_uBoard = 0;
};

} // namespace

// Two friends race the host's race through a lobby, the computer driving each one's truck in the player's
// place: both print the same table, and the circuit's first board then holds each one's best lap, which a
// slower lap uploaded later leaves as it was.
TEST_F(GwSteamOnlineTest, TwoFriendsRaceThroughALobbyAndTheBoardKeepsBothBestLaps)
{
    const std::vector<std::string> vRace = {
        "--online-players", "2", "--fake-player", "--race", "CIRCUIT_A", "--laps", "1",
        "--opponents",      "2", "--frames",      "40000"};
    std::vector<std::string> vHost = {"--online", "host"};
    std::vector<std::string> vJoiner = {"--online", "quick"};
    vHost.insert(vHost.end(), vRace.begin(), vRace.end());
    vJoiner.insert(vJoiner.end(), vRace.begin(), vRace.end());
    auto pHost = StartSteamGame(vHost, "1:Ann", "2");
    ASSERT_TRUE(pHost->WaitForOutput("network: InLobby local=0 host=0 players=1\n", 20s))
        << pHost->GetOutput();
    auto pJoiner = StartSteamGame(vJoiner, "2:Bob", "1");
    std::vector<std::vector<std::string>> vTables;
    for (ChildProcess* pGame : {pHost.get(), pJoiner.get()})
    {
        ASSERT_EQ(pGame->Wait(240s), 0) << pGame->GetOutput();
        vTables.push_back(ResultsOf(pGame->GetOutput()));
    }
    EXPECT_EQ(vTables[0].size(), 4u) << pHost->GetOutput();
    EXPECT_EQ(vTables[0], vTables[1]) << pHost->GetOutput() << pJoiner->GetOutput();

    const std::string sBoard = LeaderboardScreen::GetBoardName(0);
    std::vector<std::string> vScores = ScoresOn(m_oRegistry.GetPath(), sBoard);
    std::sort(vScores.begin(), vScores.end());
    ASSERT_EQ(vScores.size(), 2u) << pHost->GetOutput() << pJoiner->GetOutput();
    EXPECT_EQ(vScores[0].rfind("1:", 0), 0u);
    EXPECT_EQ(vScores[1].rfind("2:", 0), 0u);
    // One lap: each best lap is its truck's race time, in the table as minutes, seconds and milliseconds.
    for (const std::string& sScore : vScores)
    {
        const int iScore = std::stoi(sScore.substr(2));
        char szTime[32];
        std::snprintf(szTime, sizeof(szTime), " %d:%02d.%03d", iScore / 60000, iScore / 1000 % 60,
                      iScore % 1000);
        const auto fnHasTime = [&](const std::string& sRow)
        { return sRow.size() > std::strlen(szTime) && sRow.ends_with(szTime); };
        EXPECT_TRUE(iScore > 0 && std::any_of(vTables[0].begin(), vTables[0].end(), fnHasTime))
            << sScore << "\n"
            << pHost->GetOutput();
    }
    const std::int32_t iAnnsBest = std::stoi(vScores[0].substr(2));
    ASSERT_TRUE(BoardUpload(m_oRegistry.GetPath(), 1).Upload(sBoard, iAnnsBest + 1000));
    std::vector<std::string> vAfter = ScoresOn(m_oRegistry.GetPath(), sBoard);
    std::sort(vAfter.begin(), vAfter.end());
    EXPECT_EQ(vAfter, vScores);
}
