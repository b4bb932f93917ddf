#include "Sources/Online/GwNetworkManager.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Common/Racing/Network/NetworkDebugValues.h"
#include "Common/Racing/Network/NetworkMessagePlugin.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/ReadyEvent.h"
#include "Sources/Online/GwLobbyRules.h"
#include "Sources/Online/GwNetworkPlayerData.h"
#include "Sources/Online/GwRaceMessages.h"
#include "tests/Support/Racing/OnlineFixture.h"
#include "tests/Support/Racing/TestRaceSession.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Three races of two paths, six trucks of four presets (the last the custom one, 53 set-up bytes, else
// 28); racer 7's preset is none the host may send. The racers' trucks taken are recorded.
class FakeLobbyRules : public GwLobbyRules
{
public:
    bool IsRaceChoiceValid(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                           std::uint32_t uOpponents) const override
    {
        return uRace < 3 && uPath < 2 && uLaps > 0 && uLaps < 15 && uOpponents <= 9;
    }
    bool IsPlayerTruckValid(std::uint32_t uTruck, std::uint32_t uColor,
                            std::uint32_t uByteCount) const override
    {
        return uTruck < 6 && (uColor < 4 || uColor == s_uNoColor) && uByteCount == (uColor == 3 ? 53u : 28u);
    }
    bool IsRacerTruckValid(std::uint32_t uTruck, std::uint32_t uPreset) const override
    {
        return uTruck < 6 && uPreset < 4;
    }
    void SetRacerTruckFromValues(std::uint32_t uRacer, std::uint32_t uTruck, std::uint32_t uPreset,
                                 const std::uint8_t* pValues) override
    {
        m_vTaken.push_back({uRacer, uTruck, uPreset, pValues[32]});
    }
    std::uint32_t GetRacerTruckModel(std::uint32_t uRacer) const override { return uRacer % 6; }
    std::int32_t GetRacerColorPreset(std::uint32_t uRacer) const override { return uRacer == 7 ? 9 : 2; }
    std::uint8_t GetRacerTruckValue(std::uint32_t uRacer, std::uint32_t uIndex) const override
    {
        return static_cast<std::uint8_t>(uRacer + uIndex);
    }
    std::uint32_t GetRacerTruckValueCount() const override { return 33; }
    bool ApplyRaceResults(int, const std::vector<GwRaceMessages::RaceResult>&) override { return true; }

    // Racer, truck, preset and the last value of each racer's truck taken.
    std::vector<std::array<std::uint32_t, 4>> m_vTaken;
};

// The race choice the network session selects, with a level file naming it; ten racers. As in the game, a
// chosen race's field is its opponents and one local player, and the session's refresh counts its players
// instead (two).
class ChoiceSession : public TestRaceSession
{
public:
    std::uint32_t GetMaxRacerCount() const override { return 10; }
    void SelectRace(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                    std::uint32_t uOpponents) override
    {
        m_auChoice = {uRace, uPath, uLaps, uOpponents};
        m_bChosen = true;
        m_uRacerCount = uOpponents + 1;
    }
    void UpdateRacerCount(bool bNetworkRefresh) override
    {
        if (bNetworkRefresh)
        {
            m_uRacerCount = m_auChoice[3] + 2;
        }
    }
    bool GetSelectedRace(std::uint32_t& uRace, std::uint32_t& uPath, std::uint32_t& uLaps,
                         std::uint32_t& uOpponents) const override
    {
        uRace = m_auChoice[0];
        uPath = m_auChoice[1];
        uLaps = m_auChoice[2];
        uOpponents = m_auChoice[3];
        return m_bChosen;
    }
    std::string GetSelectedLevelFile() const override
    {
        std::string sName = "race";
        for (const std::uint32_t uValue : m_auChoice)
        {
            sName += "-" + std::to_string(uValue);
        }
        return sName;
    }

    std::array<std::uint32_t, 4> m_auChoice{};
    bool m_bChosen = false;
};

class GwNetworkManagerTest : public OnlineFixture
{
protected:
    // A host and a peer that joined it, both in the lobby.
    void MeetInTheLobby()
    {
        ASSERT_TRUE(m_oHost.StartNetwork());
        m_oHost.CreateMatch(false);
        ASSERT_TRUE(m_oJoiner.StartNetwork());
        m_oJoiner.QuickMatch();
        ASSERT_TRUE(RunFramesUntil(
            m_vAll,
            [&] {
                return m_oHost.GetPlayerCount() == 2 && m_oJoiner.IsInLobby() &&
                       m_oJoiner.GetPlayerCount() == 2;
            },
            600));
    }
    // Both players get ready; true once both peers are Ready and fnAlso holds.
    bool GetReady(const std::function<bool()>& fnAlso = [] { return true; })
    {
        m_oHost.ToggleReady();
        m_oJoiner.ToggleReady();
        return RunFramesUntil(
            m_vAll,
            [&]
            {
                return m_oHost.GetState() == NetworkState::E_NETWORK_STATE_READY &&
                       m_oJoiner.GetState() == NetworkState::E_NETWORK_STATE_READY && fnAlso();
            },
            600);
    }
    // Raw bytes from one manager's peer to the other's, as a game message.
    static void SendRaw(GwNetworkManager& oFrom, const GwNetworkManager& oTo,
                        const std::vector<std::uint8_t>& vData)
    {
        oFrom.GetPeer()->Send(reinterpret_cast<const char*>(vData.data()), static_cast<int>(vData.size()),
                              RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 4, oTo.GetPeer()->GetMyGUID(),
                              false);
    }
    void TearDown() override
    {
        m_oJoiner.Destroy();
        m_oHost.Destroy();
        OnlineFixture::TearDown();
    }

    GwNetworkManager m_oHost;
    GwNetworkManager m_oJoiner;
    std::vector<RakNetNetworkManager*> m_vAll = {&m_oHost, &m_oJoiner};
};

// A 144 message: points of vehicles 0-15, then the grid, each an i32 low byte first.
std::vector<std::uint8_t> PointsAndGrid(const GwStartingGrid::Points& aiPoints,
                                        const GwStartingGrid::Grid& aiGrid)
{
    std::vector<std::uint8_t> vData = {E_GAME_MESSAGE_POINTS_AND_GRID};
    for (const auto* pValues : {&aiPoints, &aiGrid})
    {
        for (const std::int32_t iValue : *pValues)
        {
            for (int iByte = 0; iByte < 4; ++iByte)
            {
                vData.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(iValue) >> (8 * iByte)));
            }
        }
    }
    return vData;
}

// A game message as its writer lays it out.
std::vector<std::uint8_t> Message(std::uint8_t uId, const std::function<void(RakNet::BitStream&)>& fnWrite,
                                  int iCut = 0)
{
    RakNet::BitStream oPayload;
    fnWrite(oPayload);
    std::vector<std::uint8_t> vData = {uId};
    vData.insert(vData.end(), oPayload.GetData(),
                 oPayload.GetData() + oPayload.GetNumberOfBytesUsed() - iCut);
    return vData;
}

// A 140 message.
std::vector<std::uint8_t> Choice(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                                 std::uint32_t uOpponents, int iCut = 0)
{
    return Message(
        E_GAME_MESSAGE_RACE_CHOICE,
        [=](RakNet::BitStream& o) {
            GwRaceMessages::Write(o, GwRaceMessages::RaceChoice{uRace, uPath, uOpponents, uLaps});
        },
        iCut);
}

GwRaceMessages::PlayerTruck Truck(std::uint8_t uSlot, std::uint32_t uTruck, std::uint32_t uColor,
                                  std::uint32_t uByteCount, std::size_t uNameLength = 6)
{
    GwRaceMessages::PlayerTruck oTruck;
    oTruck.m_uSlot = uSlot;
    oTruck.m_sName = std::u16string(uNameLength, u'x');
    oTruck.m_uSlotValue = 5;
    oTruck.m_uTruck = uTruck;
    oTruck.m_uColor = uColor;
    oTruck.m_uByteCount = uByteCount;
    oTruck.m_auBytes.fill(4);
    return oTruck;
}

GwRaceMessages::LobbyEntry Racer(std::uint8_t uRacer, std::uint32_t uTruck, std::uint32_t uPreset,
                                 std::uint32_t uValueCount = 33)
{
    GwRaceMessages::LobbyEntry oEntry;
    oEntry.m_uRacer = uRacer;
    oEntry.m_uTruck = uTruck;
    oEntry.m_uColorPreset = uPreset;
    oEntry.m_uValueCount = uValueCount;
    return oEntry;
}

} // namespace

// A player slot keeps a truck's first bytes up to the set-up's length and nothing past them; a slot out of
// range, or any slot before the peer first started, keeps nothing.
TEST_F(GwNetworkManagerTest, APlayerSlotKeepsATruckWithinItsSetUp)
{
    GwNetworkManager oSession;
    std::array<std::uint8_t, 60> auBytes{};
    auBytes.fill(9);
    oSession.SetPlayerTruck(1, 2, 3, auBytes.data(), 3);
    EXPECT_EQ(oSession.GetPlayerTruck(1), nullptr);
    ASSERT_TRUE(oSession.StartNetwork());

    struct Case
    {
        std::uint32_t uByteCount;
        std::uint32_t uKept;
    };
    for (const Case& oCase : {Case{3, 3}, Case{53, 53}, Case{60, 53}, Case{0, 0}})
    {
        SCOPED_TRACE(oCase.uByteCount);
        oSession.SetPlayerTruck(1, 2, 3, auBytes.data(), oCase.uByteCount);
        const GwNetworkPlayerData* pData = oSession.GetPlayerTruck(1);
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(pData->m_uTruck, 2u);
        EXPECT_EQ(pData->m_uColor, 3u);
        EXPECT_EQ(pData->m_uByteCount, oCase.uKept);
        for (std::uint32_t i = 0; i < GwNetworkPlayerData::s_uSetupLength; ++i)
        {
            EXPECT_EQ(pData->m_auBytes[i], i < oCase.uKept ? 9 : 0) << i;
        }
    }
    oSession.SetPlayerTruck(4, 2, 3, auBytes.data(), 3);
    EXPECT_EQ(oSession.GetPlayerTruck(4), nullptr);
    EXPECT_EQ(oSession.GetPlayerTruck(0)->m_uByteCount, 0u);
    oSession.Destroy();
}

// When the lobby gets ready the host builds the first grid (the two players, the joiner first) and every
// peer takes it, with the points; points and grids from the wrong peer, cut or naming a vehicle twice or
// out of range are refused and change nothing.
TEST_F(GwNetworkManagerTest, TheHostsGridReachesEveryPeerAndNoOtherGridDoes)
{
    MeetInTheLobby();
    const GwStartingGrid::Grid aiEmpty = m_oJoiner.GetGrid();
    EXPECT_EQ(aiEmpty[0], GwStartingGrid::s_iEmpty);
    ASSERT_TRUE(GetReady([&] { return m_oJoiner.GetGrid()[0] == 1; }));
    const GwStartingGrid::Grid aiGrid = m_oHost.GetGrid();
    EXPECT_EQ(aiGrid[0], 1);
    EXPECT_EQ(aiGrid[1], 0);
    EXPECT_EQ(aiGrid[2], GwStartingGrid::s_iEmpty);
    EXPECT_EQ(m_oJoiner.GetGrid(), aiGrid);
    EXPECT_EQ(m_oHost.m_auGridOrder[0], 1u);
    EXPECT_EQ(m_oHost.m_auGridOrder[2], 0xFFFFFFFFu);

    GwStartingGrid::Points aiPoints{};
    aiPoints[3] = 7;
    GwStartingGrid::Grid aiTwice = aiGrid;
    aiTwice[2] = 1;
    GwStartingGrid::Grid aiOutside = aiGrid;
    aiOutside[2] = 16;
    std::vector<std::uint8_t> vCut = PointsAndGrid(aiPoints, aiGrid);
    vCut.pop_back();
    std::vector<std::uint8_t> vLong = PointsAndGrid(aiPoints, aiGrid);
    vLong.push_back(0);
    for (const std::vector<std::uint8_t>& vRefused :
         {PointsAndGrid(aiPoints, aiTwice), PointsAndGrid(aiPoints, aiOutside), vCut, vLong})
    {
        SendRaw(m_oHost, m_oJoiner, vRefused);
    }
    SendRaw(m_oJoiner, m_oHost, PointsAndGrid(aiPoints, aiGrid));
    RunFrames(m_vAll, 30);
    EXPECT_EQ(m_oJoiner.GetPoints()[3], 0);
    EXPECT_EQ(m_oHost.GetPoints()[3], 0);
    EXPECT_EQ(m_oJoiner.GetGrid(), aiGrid);

    GwStartingGrid::Grid aiNext = aiGrid;
    aiNext[2] = 15;
    SendRaw(m_oHost, m_oJoiner, PointsAndGrid(aiPoints, aiNext));
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.GetPoints()[3] == 7; }, 120));
    EXPECT_EQ(m_oJoiner.GetGrid(), aiNext);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);
}

// A cancelled start sends a peer back to the lobby only while it is Ready; with a payload it is refused.
TEST_F(GwNetworkManagerTest, ACancelledStartActsOnlyInReady)
{
    MeetInTheLobby();
    SendRaw(m_oHost, m_oJoiner, {E_GAME_MESSAGE_CANCEL_RACE_START});
    RunFrames(m_vAll, 20);
    EXPECT_TRUE(m_oJoiner.IsInLobby());
    m_oHost.ToggleReady();
    m_oJoiner.ToggleReady();
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.GetState() == NetworkState::E_NETWORK_STATE_READY; }, 600));
    SendRaw(m_oHost, m_oJoiner, {E_GAME_MESSAGE_CANCEL_RACE_START, 0});
    RunFrames(m_vAll, 20);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);
    SendRaw(m_oHost, m_oJoiner, {E_GAME_MESSAGE_CANCEL_RACE_START});
    EXPECT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.IsInLobby(); }, 120));
}

// Every peer counts the start down from 3 s and then launches the race together; Cancel with 0.9 s left does
// nothing, with 1.1 s left it returns every peer to the lobby.
TEST_F(GwNetworkManagerTest, TheStartCountsDownAndCancelActsOnlyWithMoreThanASecondLeft)
{
    MeetInTheLobby();
    auto CountdownsReach = [&](float fLeft)
    {
        return RunFramesUntil(
            m_vAll, [&] { return std::max(m_oHost.GetCountdown(), m_oJoiner.GetCountdown()) <= fLeft; }, 600);
    };
    auto PressCancel = [&]
    {
        Corvane::Input::InputManager& oInput = Corvane::Input::InputManager::GetInstance();
        oInput.PressEvent(GwNetworkManager::s_iCancelEvent, 0);
        RunFrames(m_vAll, 1);
        oInput.ReleaseEvent(GwNetworkManager::s_iCancelEvent, 0);
        oInput.BeginFrame();
    };

    ASSERT_TRUE(GetReady());
    EXPECT_GT(m_oHost.GetCountdown(), 2.5f);
    ASSERT_TRUE(CountdownsReach(1.1f));
    ASSERT_GT(std::min(m_oHost.GetCountdown(), m_oJoiner.GetCountdown()), GwNetworkManager::s_fCancelLimit);
    PressCancel();
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oHost.IsInLobby() && m_oJoiner.IsInLobby(); }, 120));
    EXPECT_EQ(m_oHost.GetCountdown(), -1.0f);
    EXPECT_EQ(m_oJoiner.GetCountdown(), -1.0f);

    ASSERT_TRUE(GetReady());
    ASSERT_TRUE(CountdownsReach(0.9f));
    PressCancel();
    EXPECT_EQ(m_oHost.GetState(), NetworkState::E_NETWORK_STATE_READY);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);
    EXPECT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oHost.GetCountdown() == -1.0f && m_oJoiner.GetCountdown() == -1.0f; }, 600));
    RunFrames(m_vAll, 30);
    EXPECT_EQ(m_oHost.GetCountdown(), -1.0f);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);
}

// The host's race choice, every player's truck and the host's computer racers reach the other peer; a
// choice, truck or racer from the wrong peer, out of the rules' range or cut short is refused and changes
// nothing, and a racer of an occupied player slot is ignored.
TEST_F(GwNetworkManagerTest, TheLobbyKeepsTheRaceChoiceAndTheTrucksInStep)
{
    ChoiceSession oRaceSession;
    auto pHostRules = std::make_unique<FakeLobbyRules>();
    auto pJoinerRules = std::make_unique<FakeLobbyRules>();
    const FakeLobbyRules& oJoinerRules = *pJoinerRules;
    m_oHost.SetLobbyRules(std::move(pHostRules));
    m_oJoiner.SetLobbyRules(std::move(pJoinerRules));
    MeetInTheLobby();

    m_oHost.SetRaceChoice(1, 1, 3, 2);
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.GetRaceLevelName() == "race-1-1-3-2"; }, 120));
    std::array<std::uint8_t, 53> auBytes{};
    auBytes.fill(6);
    m_oJoiner.SetPlayerTruck(1, 2, 1, auBytes.data(), 28);
    m_oJoiner.SendPeriodicUpdate();
    m_oHost.SendPeriodicUpdate();
    ASSERT_TRUE(RunFramesUntil(
        m_vAll,
        [&] { return m_oHost.GetPlayerTruck(1)->m_uByteCount == 28 && oJoinerRules.m_vTaken.size() == 7; },
        120));
    EXPECT_EQ(m_oHost.GetPlayerTruck(1)->m_uTruck, 2u);
    EXPECT_EQ(m_oHost.GetPlayerTruck(1)->m_uColor, 1u);
    EXPECT_EQ(m_oHost.GetPlayerTruck(1)->m_auBytes[27], 6);
    // Racers 2 to 9 but 7, whose truck the host's rules refuse; slots 0 and 1 are the players'.
    std::vector<std::uint32_t> vRacers;
    for (const auto& auTaken : oJoinerRules.m_vTaken)
    {
        vRacers.push_back(auTaken[0]);
        EXPECT_EQ(auTaken[1], auTaken[0] % 6);
        EXPECT_EQ(auTaken[3], auTaken[0] + 32);
    }
    EXPECT_EQ(vRacers, (std::vector<std::uint32_t>{2, 3, 4, 5, 6, 8, 9}));
    EXPECT_FALSE(m_oHost.IsLobbyChanged());

    auto TruckMessage = [](const GwRaceMessages::PlayerTruck& oTruck, int iCut = 0)
    {
        return Message(
            E_GAME_MESSAGE_PLAYER_TRUCK, [=](RakNet::BitStream& o) { GwRaceMessages::Write(o, oTruck); },
            iCut);
    };
    auto RacerMessage = [](const GwRaceMessages::LobbyEntry& oEntry, int iCut = 0)
    {
        return Message(
            E_GAME_MESSAGE_LOBBY_ENTRY, [=](RakNet::BitStream& o) { GwRaceMessages::Write(o, oEntry); },
            iCut);
    };
    for (const std::vector<std::uint8_t>& vRefused :
         {Choice(3, 0, 3, 2), Choice(1, 2, 3, 2), Choice(1, 1, 0, 2), Choice(1, 1, 15, 2),
          Choice(1, 1, 3, 10), Choice(2, 0, 3, 2, 1), TruckMessage(Truck(1, 2, 1, 28)),
          RacerMessage(Racer(10, 1, 1)), RacerMessage(Racer(5, 6, 1)), RacerMessage(Racer(5, 1, 4)),
          RacerMessage(Racer(5, 1, 1, 32)), RacerMessage(Racer(5, 1, 1), 1), RacerMessage(Racer(1, 1, 1))})
    {
        SendRaw(m_oHost, m_oJoiner, vRefused);
    }
    for (const std::vector<std::uint8_t>& vRefused :
         {Choice(2, 0, 3, 2), TruckMessage(Truck(0, 2, 1, 28)), TruckMessage(Truck(1, 6, 1, 28)),
          TruckMessage(Truck(1, 2, 4, 28)), TruckMessage(Truck(1, 2, 1, 27)),
          TruckMessage(Truck(1, 2, 3, 28)), TruckMessage(Truck(1, 2, 1, 28, 33)),
          TruckMessage(Truck(1, 2, 1, 28), 1), RacerMessage(Racer(5, 1, 1))})
    {
        SendRaw(m_oJoiner, m_oHost, vRefused);
    }
    RunFrames(m_vAll, 30);
    EXPECT_EQ(m_oJoiner.GetRaceLevelName(), "race-1-1-3-2");
    EXPECT_EQ(m_oHost.GetRaceLevelName(), "race-1-1-3-2");
    EXPECT_EQ(oJoinerRules.m_vTaken.size(), 7u);
    EXPECT_EQ(m_oHost.GetPlayerTruck(1)->m_uTruck, 2u);
    EXPECT_EQ(m_oHost.GetPlayerTruck(1)->m_uColor, 1u);
    EXPECT_EQ(m_oHost.GetPlayerTruck(0)->m_uByteCount, 0u);
    EXPECT_EQ(m_oHost.GetPlayerCount(), 2);

    // The largest a truck may be: the custom preset's set-up and a name of 32 characters.
    SendRaw(m_oJoiner, m_oHost, TruckMessage(Truck(1, 5, 3, 53, 32)));
    SendRaw(m_oHost, m_oJoiner, Choice(2, 0, 14, 9));
    ASSERT_TRUE(RunFramesUntil(
        m_vAll,
        [&] {
            return m_oHost.GetPlayerTruck(1)->m_uTruck == 5 &&
                   m_oJoiner.GetRaceLevelName() == "race-2-0-14-9";
        },
        120));
    EXPECT_EQ(m_oHost.GetPlayerTruck(1)->m_uByteCount, 53u);
    EXPECT_EQ(m_oHost.GetSlot(1)->m_sName, std::u16string(32, u'x'));
    EXPECT_EQ(m_oHost.GetSlot(1)->m_uValue, 5u);
}

// The fake player is the Lua value as the manager is made: only a boolean true under Engine.Network sets it.
TEST(GwNetworkManagerFakePlayerTest, TheLuaValueSetsTheFakePlayerAtConstruction)
{
    struct Case
    {
        const char* szLua;
        bool bFakePlayer;
    };
    const bool bOwnScript = Corvane::Core::LuaScript::GetInstance() == nullptr;
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::CreateInstance();
    for (const Case& oCase :
         {Case{"Engine = nil", false}, Case{"Engine = 5", false}, Case{"Engine = {}", false},
          Case{"Engine = {Network = 'x'}", false}, Case{"Engine = {Network = {FakePlayer = 1}}", false},
          Case{"Engine = {Network = {FakePlayer = false}}", false},
          Case{"Engine = {Network = {FakePlayer = true}}", true}})
    {
        SCOPED_TRACE(oCase.szLua);
        ASSERT_EQ(pScript->DoString(oCase.szLua), 0);
        EXPECT_EQ(GwNetworkManager().IsFakePlayer(), oCase.bFakePlayer);
        EXPECT_EQ(lua_gettop(pScript->GetState()), 0);
    }
    pScript->DoString("Engine = nil");
    if (bOwnScript)
    {
        Corvane::Core::LuaScript::DestroyInstance();
    }
}

// The vehicle states go out 15 times a second with one connection, 12 with two, 10 with three, 4 with
// more; the refresh factor stretches the period.
TEST(GwNetworkManagerSendPeriodTest, ThePeriodFollowsTheConnections)
{
    struct Case
    {
        unsigned uConnections;
        float fFactor;
        float fPeriod;
    };
    for (const Case& oCase :
         {Case{1, 1.0f, 1.0f / 15.0f}, Case{2, 1.0f, 1.0f / 12.0f}, Case{3, 1.0f, 0.1f}, Case{4, 1.0f, 0.25f},
          Case{0, 1.0f, 0.25f}, Case{1, 3.0f, 0.2f}, Case{3, 30.0f, 3.0f}})
    {
        SCOPED_TRACE(testing::Message() << oCase.uConnections << " x" << oCase.fFactor);
        EXPECT_FLOAT_EQ(GwNetworkManager::ComputeSendPeriod(oCase.uConnections, oCase.fFactor),
                        oCase.fPeriod);
    }
}

// The host sends its choice from the lobby, and it may reach a peer after the start. In Ready the peer takes
// it with the field the start counted (both players and the opponents), not one sized for a lone player: a
// peer that spawned a smaller field would refuse the states of the truck it lacks and drop an honest host.
// Once the peer launched the race the choice is older than the race and is dropped. Neither counts against
// the host.
TEST_F(GwNetworkManagerTest, ARaceChoiceThatCrossesTheStartKeepsTheFieldTheStartCounted)
{
    ChoiceSession oRaceSession;
    m_oHost.SetLobbyRules(std::make_unique<FakeLobbyRules>());
    m_oJoiner.SetLobbyRules(std::make_unique<FakeLobbyRules>());
    MeetInTheLobby();
    m_oHost.SetRaceChoice(1, 1, 3, 2);
    ASSERT_TRUE(GetReady());
    ASSERT_EQ(oRaceSession.GetRacerCount(), 4u);
    const RakNet::RakNetGUID oHost = m_oHost.GetPeer()->GetMyGUID();

    SendRaw(m_oHost, m_oJoiner, Choice(2, 0, 3, 2));
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.GetRaceLevelName() == "race-2-0-3-2"; }, 60));
    EXPECT_EQ(oRaceSession.GetRacerCount(), 4u);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);

    m_oJoiner.OnLoadingStarted();
    for (const int eState : {NetworkState::E_NETWORK_STATE_LOADING, NetworkState::E_NETWORK_STATE_WAITING})
    {
        SCOPED_TRACE(eState);
        ASSERT_EQ(m_oJoiner.GetState(), eState);
        SendRaw(m_oHost, m_oJoiner, Choice(0, 1, 5, 1));
        RunFrames(m_vAll, 5);
        EXPECT_EQ(m_oJoiner.GetRaceLevelName(), "race-2-0-3-2");
        EXPECT_EQ(oRaceSession.GetRacerCount(), 4u);
        m_oJoiner.PostUpdate();
    }
    EXPECT_EQ(m_oJoiner.GetRefusedMessages(oHost), 0);
    // A choice out of the rules is refused in any state.
    SendRaw(m_oHost, m_oJoiner, Choice(3, 0, 3, 2));
    RunFrames(m_vAll, 5);
    EXPECT_EQ(m_oJoiner.GetRefusedMessages(oHost), 1);
}

// A host back in its lobby chooses the next race while a peer is still leaving the results: the peer takes
// the choice for the next start, and still leaves the results for the menu level, not for that race.
TEST_F(GwNetworkManagerTest, AChoiceThatReachesAPeerLeavingTheResultsWaitsForTheNextStart)
{
    ChoiceSession oRaceSession;
    m_oHost.SetLobbyRules(std::make_unique<FakeLobbyRules>());
    m_oJoiner.SetLobbyRules(std::make_unique<FakeLobbyRules>());
    MeetInTheLobby();
    m_oJoiner.SetRaceChoice(1, 1, 3, 2);
    m_oJoiner.GetReadyEvent()->DeleteEvent(RakNetNetworkManager::s_iReadyEventLobby);
    m_oJoiner.GoToResults();
    m_oJoiner.StartResultsTimer(1.0f);
    const std::string sLeaveFor = m_oJoiner.GetRaceLevelName();
    ASSERT_NE(sLeaveFor, "race-1-1-3-2");

    SendRaw(m_oHost, m_oJoiner, Choice(2, 0, 3, 2));
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return oRaceSession.m_auChoice[0] == 2; }, 30));
    EXPECT_EQ(m_oJoiner.GetRaceLevelName(), sLeaveFor);
    EXPECT_EQ(m_oJoiner.GetRefusedMessages(m_oHost.GetPeer()->GetMyGUID()), 0);
}

// A player the host announced before this peer's connection to it came up has not had this peer's truck:
// getting ready on its own waits for that connection.
TEST_F(GwNetworkManagerTest, GettingReadyOnItsOwnWaitsForAConnectionToEveryAnnouncedPlayer)
{
    MeetInTheLobby();
    m_oJoiner.AddPeerToSlot(RakNet::RakNetGUID(9), 2);
    m_oJoiner.SetReadyAtPlayers(3);
    // As once the truck went out.
    m_oJoiner.ClearLobbyChanged();
    RunFrames(m_vAll, 30);
    EXPECT_FALSE(m_oJoiner.IsPlayerReady(m_oJoiner.GetLocalPlayerSlot()));
    // The same player connected: the host's connection stands in for it.
    m_oJoiner.AddPeerToSlot(m_oHost.GetPeer()->GetMyGUID(), 2);
    EXPECT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.IsPlayerReady(m_oJoiner.GetLocalPlayerSlot()); }, 60));
}

// The development aids outside a race: following another truck than the local one switches the fake
// player on; switching it off brings the camera back to the local truck; "Display NetState" writes the
// peer's lines.
TEST_F(GwNetworkManagerTest, FollowingAnotherTruckSwitchesTheFakePlayerOnAndSwitchingItOffComesBack)
{
    MeetInTheLobby();
    EXPECT_EQ(m_oJoiner.GetFollowVehicle(), 1);
    EXPECT_FALSE(m_oJoiner.IsFakePlayer());
    m_oJoiner.FollowVehicle();
    EXPECT_FALSE(m_oJoiner.IsFakePlayer());
    m_oJoiner.SetFollowVehicle(5);
    m_oJoiner.FollowVehicle();
    EXPECT_TRUE(m_oJoiner.IsFakePlayer());
    EXPECT_EQ(m_oJoiner.GetFollowVehicle(), 5);
    m_oJoiner.ApplyFakePlayer();
    EXPECT_EQ(m_oJoiner.GetFollowVehicle(), 5);
    m_oJoiner.SetFakePlayer(false);
    m_oJoiner.ApplyFakePlayer();
    EXPECT_EQ(m_oJoiner.GetFollowVehicle(), 1);
    EXPECT_FALSE(m_oJoiner.IsFakePlayer());

    NetworkDebugValues::Get().m_bDisplayNetState = true;
    Corvane::Graphics::RenderUtils::ClearFrame();
    m_oHost.Update();
    NetworkDebugValues::Get().m_bDisplayNetState = false;
    std::vector<std::string> vLines;
    for (const auto& oLine : Corvane::Graphics::RenderUtils::GetScreenLines())
    {
        vLines.push_back(oLine.m_sText);
    }
    EXPECT_EQ(vLines, (std::vector<std::string>{"Bits used: 0", "Max connections: 3", "Max peers: 4",
                                                "Number of current connections : 1",
                                                "Number of participants in FCM : 1"}));
}

// The race's messages outside a race: cut short, naming a vehicle twice or out of range, from a peer that
// does not drive the vehicle or from another than the host (the results) they are refused and counted;
// well-formed ones from the right peer change nothing without a race and are not counted.
TEST_F(GwNetworkManagerTest, RaceMessagesFromTheWrongPeerOrCutShortAreRefused)
{
    MeetInTheLobby();
    auto EngineDown = [](std::uint32_t uVehicle, int iCut = 0)
    {
        return Message(
            E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN,
            [=](RakNet::BitStream& o) {
                GwRaceMessages::Write(o, GwRaceMessages::EngineDown{uVehicle, 0xFFFFFFFF});
            },
            iCut);
    };
    auto Results = [](const std::vector<std::uint32_t>& vVehicles, int iCut = 0)
    {
        std::vector<GwRaceMessages::RaceResult> vResults;
        for (const std::uint32_t uVehicle : vVehicles)
        {
            vResults.push_back({uVehicle, 1000 * uVehicle});
        }
        return Message(
            E_GAME_MESSAGE_RACE_RESULTS, [=](RakNet::BitStream& o) { GwRaceMessages::Write(o, vResults); },
            iCut);
    };
    auto Trigger = [](std::uint32_t uVehicle, int iCut = 0)
    {
        return Message(
            E_GAME_MESSAGE_TRIGGER,
            [=](RakNet::BitStream& o) {
                GwRaceMessages::Write(o, GwRaceMessages::Trigger{2, 1, 0, uVehicle, 5});
            },
            iCut);
    };
    auto Finished = [](std::uint32_t uVehicle, int iCut = 0)
    {
        return Message(
            E_GAME_MESSAGE_VEHICLE_FINISHED,
            [=](RakNet::BitStream& o) { GwRaceMessages::WriteVehicleFinished(o, uVehicle); }, iCut);
    };
    struct Case
    {
        const char* szName;
        bool bFromHost;
        std::vector<std::uint8_t> vMessage;
        int iRefused;
    };
    // Slot 0 is the host's, slot 1 the joiner's; slots 2 and 3 are free, so the host drives 2, 3, 6, 7.
    const std::vector<Case> vCases = {
        {"engine down of the host's truck from the joiner", false, EngineDown(0), 1},
        {"engine down of an orphan from the joiner", false, EngineDown(6), 1},
        {"engine down of a vehicle past 15", true, EngineDown(16), 1},
        {"engine down cut short", false, EngineDown(5, 1), 1},
        {"engine down of the joiner's racer", false, EngineDown(5), 0},
        {"engine down of an orphan from the host", true, EngineDown(7), 0},
        {"results from the joiner", false, Results({0, 1}), 1},
        {"results naming a racer twice", true, Results({0, 1, 0}), 1},
        {"results naming a vehicle past 15", true, Results({0, 16}), 1},
        {"results cut short", true, Results({0, 1}, 1), 1},
        {"results from the host", true, Results({1, 0}), 0},
        {"gate passage cut short", false, Trigger(1, 1), 1},
        {"gate passage outside a race", false, Trigger(1), 0},
        {"finish cut short", true, Finished(3, 1), 1},
        {"finish outside a race", true, Finished(3), 0},
        {"vehicle state outside a race", false, {E_GAME_MESSAGE_VEHICLE}, 0},
    };
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(oCase.szName);
        GwNetworkManager& oFrom = oCase.bFromHost ? m_oHost : m_oJoiner;
        GwNetworkManager& oTo = oCase.bFromHost ? m_oJoiner : m_oHost;
        const int iBefore = oTo.GetRefusedMessages(oFrom.GetPeer()->GetMyGUID());
        SendRaw(oFrom, oTo, oCase.vMessage);
        RunFrames(m_vAll, 5);
        EXPECT_EQ(oTo.GetRefusedMessages(oFrom.GetPeer()->GetMyGUID()) - iBefore, oCase.iRefused);
    }
    EXPECT_EQ(m_oHost.GetPlayerCount(), 2);
    EXPECT_TRUE(m_oJoiner.IsInLobby());
}

// With one of two players gone from the results the lobby is at most 15 s away; once both left, 1 s; the
// shorter time always wins.
TEST_F(GwNetworkManagerTest, TheResultsTimerShortensAsThePlayersLeaveTheResults)
{
    MeetInTheLobby();
    // As after a race: the lobby's event went with the launch.
    for (GwNetworkManager* pManager : {&m_oHost, &m_oJoiner})
    {
        pManager->GetReadyEvent()->DeleteEvent(RakNetNetworkManager::s_iReadyEventLobby);
        pManager->GoToResults();
    }
    RunFrames(m_vAll, 5);
    EXPECT_EQ(m_oHost.GetCountdown(), -1.0f);
    m_oJoiner.GetReadyEvent()->SetEvent(RakNetNetworkManager::s_iReadyEventResultsLeft, true);
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oHost.GetCountdown() > 0.0f; }, 120));
    EXPECT_LE(m_oHost.GetCountdown(), 15.0f);
    EXPECT_GT(m_oHost.GetCountdown(), 13.0f);
    EXPECT_FLOAT_EQ(m_oHost.m_fResultsTimer, m_oHost.GetCountdown());
    m_oHost.GetReadyEvent()->SetEvent(RakNetNetworkManager::s_iReadyEventResultsLeft, true);
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oHost.GetCountdown() <= 1.0f && m_oJoiner.GetCountdown() <= 1.0f; }, 120));
    EXPECT_GE(m_oHost.GetCountdown(), 0.0f);
    m_oHost.StartResultsTimer(20.0f);
    EXPECT_LE(m_oHost.GetCountdown(), 1.0f);
}

// The engine's racing manager puts its two entries first in the directory "Network"; they act on it as
// its own operations do.
TEST_F(GwNetworkManagerTest, TheRacingEntriesComeFirstInTheNetworkMenuAndActOnTheEnginesManager)
{
    m_oEngine.SetNetworkManager(std::make_unique<GwNetworkManager>());
    auto* pManager = static_cast<GwNetworkManager*>(m_oEngine.GetNetworkManager());
    ASSERT_TRUE(pManager->StartNetwork());
    pManager->CreateMatch(false);
    const std::string sDump = Corvane::Core::MenuDebug::Dump();
    EXPECT_EQ(sDump.rfind("Network/\n"
                          "  Fake Player: bool (callback)\n"
                          "  Follow Vehicke: int 0..16 step 1 (callback)\n"
                          "  Display NetState: bool\n",
                          0),
              0u)
        << sDump;
    ASSERT_TRUE(Corvane::Core::MenuDebug::SetValue("Network/Follow Vehicke", 5));
    EXPECT_TRUE(pManager->IsFakePlayer());
    EXPECT_EQ(pManager->GetFollowVehicle(), 5);
    ASSERT_TRUE(Corvane::Core::MenuDebug::SetValue("Network/Fake Player", 0));
    EXPECT_FALSE(pManager->IsFakePlayer());
    EXPECT_EQ(pManager->GetFollowVehicle(), 0);
    // Left while the boxes it shows are still loaded.
    pManager->Destroy();
}

namespace
{

// A recording of the messages, all at 1 s: time, length (both little-endian) and bytes per record.
std::string Recording(const std::vector<std::vector<std::uint8_t>>& vMessages)
{
    std::string sFile;
    for (const std::vector<std::uint8_t>& vMessage : vMessages)
    {
        const float fTime = 1.0f;
        const auto uLength = static_cast<std::uint32_t>(vMessage.size());
        sFile.append(reinterpret_cast<const char*>(&fTime), 4);
        sFile.append(reinterpret_cast<const char*>(&uLength), 4);
        sFile.append(vMessage.begin(), vMessage.end());
    }
    return sFile;
}

} // namespace

// A replayed recording's messages carry this peer's own GUID: they pass as from the host and from the slot
// a truck names, and the cut ones among them are dropped without being counted, so the replaying peer
// keeps its own slot however many there are.
TEST_F(GwNetworkManagerTest, AReplayedRecordingPassesTheSenderChecksAndNeverDropsThePeerItself)
{
    m_oHost.SetLobbyRules(std::make_unique<FakeLobbyRules>());
    ASSERT_TRUE(m_oHost.StartNetwork());
    m_oHost.CreateMatch(false);
    GwStartingGrid::Points aiPoints{};
    aiPoints[5] = 7;
    GwStartingGrid::Grid aiGrid;
    aiGrid.fill(GwStartingGrid::s_iEmpty);
    aiGrid[0] = 5;
    aiGrid[1] = 0;
    std::vector<std::vector<std::uint8_t>> vMessages(2 * RakNetNetworkManager::s_iMaxRefusedMessages,
                                                     {E_GAME_MESSAGE_POINTS_AND_GRID, 1});
    vMessages.push_back(PointsAndGrid(aiPoints, aiGrid));
    vMessages.push_back(Message(E_GAME_MESSAGE_PLAYER_TRUCK,
                                [](RakNet::BitStream& o) { GwRaceMessages::Write(o, Truck(2, 1, 2, 28)); }));
    m_oProfile.WriteFile(NetworkMessagePlugin::s_szRecordingName, Recording(vMessages));
    m_oHost.ReplayMatch();
    ASSERT_TRUE(m_oHost.GetMessagePlugin()->IsReplaying());
    RunFrames({&m_oHost}, 70, false);
    EXPECT_EQ(m_oHost.GetMessagePlugin()->GetRecordCount(), 0u);

    const RakNet::RakNetGUID oOwn = m_oHost.GetPeer()->GetMyGUID();
    EXPECT_EQ(m_oHost.GetRefusedMessages(oOwn), 0);
    EXPECT_EQ(m_oHost.GetLocalPlayerSlot(), 0);
    EXPECT_EQ(m_oHost.GetSlot(0)->m_oPeer, oOwn);
    EXPECT_EQ(m_oHost.GetPoints(), aiPoints);
    EXPECT_EQ(m_oHost.GetGrid(), aiGrid);
    EXPECT_EQ(m_oHost.GetPlayerTruck(2)->m_uTruck, 1u);
    EXPECT_EQ(m_oHost.GetPlayerTruck(2)->m_uByteCount, 28u);
}

// The statistics overlay names the race's two steady messages; the other race messages stay "UNKNOWN" and
// the session's keep their names.
TEST_F(GwNetworkManagerTest, TheRaceNamesItsTwoSteadyMessagesForTheOverlay)
{
    ASSERT_TRUE(m_oHost.StartNetwork());
    const NetworkMessagePlugin& oPlugin = *m_oHost.GetMessagePlugin();
    const std::vector<std::pair<int, std::string>> aNames = {
        {137, "Vehicle"}, {138, "Trigger"},    {139, "UNKNOWN"},
        {146, "UNKNOWN"}, {133, "ExecuteLUA"}, {147, "UNKNOWN"},
    };
    for (const auto& [iId, sName] : aNames)
    {
        EXPECT_EQ(oPlugin.GetMessageName(static_cast<std::uint8_t>(iId)), sName) << iId;
    }
}
