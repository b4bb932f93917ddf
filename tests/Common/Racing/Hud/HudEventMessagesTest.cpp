#include "Common/Racing/Hud/HudEventMessages.h"

#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/HudTrack.h"
#include "tests/Support/Racing/SessionDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr float s_fStep = 0.25f; // s per frame of these tests

// A truck with body parts that the test breaks.
class BodyTruck : public RcVehicle
{
public:
    using RcVehicle::RcVehicle;
    bool HasPartThatCanDegrade() const override { return m_bPartsLeft; }
    bool m_bPartsLeft = true;
};

class HudEventMessagesTest : public HudTrack
{
protected:
    void SetUp() override
    {
        HudTrack::SetUp();
        QelGameContext::GetInstance().BeginFrame(s_fStep, false);
    }

    // The player's panel bound to the first of iRacers racers, the others its opponents, ranked in the
    // order added; every truck with body parts left.
    HudPlayerPanel& StartRace(int iRacers)
    {
        for (int i = 0; i < iRacers; ++i)
        {
            AddRacer(("Truck" + std::to_string(i)).c_str(), -5.0f * static_cast<float>(i));
        }
        for (RcVehicleRaceStats* pRacer : m_vRacers)
        {
            pRacer->GetVehicle()->m_sRacerName =
                L"Racer" + std::to_wstring(pRacer->GetVehicle()->m_iVehicleId);
        }
        m_pRaceManager->m_uRacerCount = static_cast<std::uint32_t>(iRacers);
        BindPanels();
        Rank(m_vRacers);
        HudPlayerPanel& oPanel = Panel(0);
        oPanel.m_bDamageWarningGiven = true; // the track's trucks have no body parts
        return oPanel;
    }
    // The racers ranked in that order.
    void Rank(const std::vector<RcVehicleRaceStats*>& vOrder)
    {
        int iLaps = static_cast<int>(vOrder.size()) + 1;
        for (RcVehicleRaceStats* pRacer : vOrder)
        {
            pRacer->m_iLaps = iLaps--;
        }
        m_pRace->UpdateRanking();
    }
    // A frame of both boxes, rewards first, as the racing frame runs them.
    static void Frame(HudPlayerPanel& oPanel)
    {
        oPanel.UpdateRewardMessages();
        oPanel.UpdateAnnouncements();
    }
    static std::string Reward(const HudPlayerPanel& oPanel)
    {
        return oPanel.m_pRewardsSymbol->IsVisible()
                   ? Core::Utf16ToUtf8(oPanel.m_xRewardsLabels.m_pLabel->GetShownText())
                   : "";
    }
    static std::string Announcement(const HudPlayerPanel& oPanel)
    {
        return oPanel.m_pEventsSymbol->IsVisible()
                   ? Core::Utf16ToUtf8(oPanel.m_xAnnouncementLabels.m_pLabel->GetShownText())
                   : "";
    }
    int SoundPlays(std::uint32_t uSound) const
    {
        return Audio::AudioDriver::GetInstance()->CountPlays(uSound);
    }
};

} // namespace

// Into lap 2 of 3 the lap text with 2 and 3, into lap 3 the final lap; lap 1 nothing; neither in time
// attack nor in last truck running.
TEST_F(HudEventMessagesTest, ANewLapIsToldFromTheSecondOn)
{
    HudPlayerPanel& oPanel = StartRace(1);
    RcVehicleRaceStats& oRacer = *m_vRacers[0];
    struct Case
    {
        int iMode;
        int iSeenLap;
        int iLap;
        const char* szText;
    };
    const Case aCases[] = {{0, 0, 1, ""}, {0, 1, 2, "Lap 2 of 3"}, {0, 2, 3, "Final lap"}, {0, 3, 3, ""},
                           {2, 1, 2, ""}, {5, 1, 2, ""},           {4, 1, 2, "Lap 2 of 3"}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.iMode) + " lap " + std::to_string(oCase.iLap));
        oPanel.Reset();
        m_pRaceManager->m_iRaceMode = oCase.iMode;
        oPanel.m_iLap = oCase.iSeenLap;
        oRacer.m_iLapsCounted = oCase.iLap;
        Frame(oPanel);
        EXPECT_EQ(Reward(oPanel), oCase.szText);
        EXPECT_TRUE(oPanel.m_xRewardQueue.empty());
    }
}

// Three messages queued in one frame show at 0, 2 and 4 s and the box hides at 6 s; a truck the player
// destroyed is told without the whoosh, and only once.
TEST_F(HudEventMessagesTest, QueuedMessagesShowTwoSecondsEachInTheirOrder)
{
    HudPlayerPanel& oPanel = StartRace(2);
    RcVehicle& oOpponent = *m_vRacers[1]->GetVehicle();
    oOpponent.SetEngineDown(oPanel.m_pVehicle);
    m_pRaceManager->m_abNewLapRecord[static_cast<std::size_t>(oPanel.m_pVehicle->m_iVehicleId)] = true;
    oPanel.m_iLap = 1;
    m_vRacers[0]->m_iLapsCounted = 2;
    const std::uint32_t uWhoosh = m_pHud->m_uWhooshSound;
    const int iWhooshes = SoundPlays(uWhoosh);
    std::vector<std::string> vShown;
    for (int iFrame = 0; iFrame <= 24; ++iFrame)
    {
        Frame(oPanel);
        oPanel.m_iLap = m_vRacers[0]->m_iLapsCounted;
        if (iFrame % 8 == 0)
        {
            vShown.push_back(Reward(oPanel));
        }
    }
    EXPECT_EQ(vShown, (std::vector<std::string>{"Lap 2 of 3", "You wrecked Racer1", "New record", ""}));
    EXPECT_EQ(SoundPlays(uWhoosh) - iWhooshes, 2) << "no whoosh for the demolition";
    EXPECT_FALSE(m_pRaceManager->m_abNewLapRecord[static_cast<std::size_t>(oPanel.m_pVehicle->m_iVehicleId)]);
    EXPECT_EQ(oPanel.m_iWreckedOpponents, 1);
    EXPECT_TRUE(oPanel.m_xAnnouncementQueue.empty()) << "told in the rewards box only";
    EXPECT_EQ(oPanel.m_fRewardTime, 0.0f);
}

// Second at checkpoint 2 of lap 1, 1.234 s after the leader: the gap to the leader at once; the gap to the
// truck behind when it gets there 0.5 s later. Last of the trucks still running, no gap behind.
TEST_F(HudEventMessagesTest, TheGapsAreToldAtTheCheckpoints)
{
    HudPlayerPanel& oPanel = StartRace(3);
    RcVehicleRaceStats& oPlayer = *m_vRacers[0];
    RcVehicleRaceStats& oLeader = *m_vRacers[1];
    RcVehicleRaceStats& oBehind = *m_vRacers[2];
    Rank({&oLeader, &oPlayer, &oBehind});
    ASSERT_EQ(oPlayer.m_iRank, 1);
    const std::uint32_t uTimeInfo = m_pHud->m_uTimeInfoSound;
    const int iSounds = SoundPlays(uTimeInfo);
    for (RcVehicleRaceStats* pRacer : {&oPlayer, &oLeader, &oBehind})
    {
        pRacer->m_iLapsCounted = 1;
    }
    oLeader.m_aaiLapTable[0][2] = 20000;
    oLeader.m_iCurrentCheckpoint = 2;
    oPlayer.m_aaiLapTable[0][2] = 21234;
    oPlayer.m_iCurrentCheckpoint = 2;
    oBehind.m_iCurrentCheckpoint = 1;
    Frame(oPanel);
    oPanel.m_iCheckpoint = 2;
    EXPECT_EQ(Announcement(oPanel), "Truck in front -00'01\"23");
    EXPECT_EQ(oPanel.m_iPendingGapCheckpoint, 2);
    EXPECT_EQ(oPanel.m_iPendingGapLap, 1);
    Frame(oPanel);
    EXPECT_TRUE(oPanel.m_xAnnouncementQueue.empty()) << "the truck behind is not there yet";
    oBehind.m_aaiLapTable[0][2] = 21734;
    oBehind.m_iCurrentCheckpoint = 2;
    for (int i = 0; i < 8; ++i)
    {
        Frame(oPanel);
    }
    EXPECT_EQ(Announcement(oPanel), "Truck behind 00'00\"50");
    EXPECT_EQ(oPanel.m_iPendingGapCheckpoint, 0);
    EXPECT_EQ(SoundPlays(uTimeInfo) - iSounds, 2);

    // The truck behind destroyed by someone else: told once in the announcements box, after the next gap to
    // the leader; the player is then last of those running, and no gap behind follows.
    oBehind.GetVehicle()->SetEngineDown(nullptr);
    Rank({&oLeader, &oPlayer, &oBehind});
    oPlayer.m_iCurrentCheckpoint = 3;
    oPlayer.m_aaiLapTable[0][3] = 30000;
    oLeader.m_aaiLapTable[0][3] = 29000;
    std::vector<std::string> vShown;
    for (int i = 0; i < 24; ++i)
    {
        Frame(oPanel);
        oPanel.m_iCheckpoint = oPlayer.m_iCurrentCheckpoint;
        if (vShown.empty() || vShown.back() != Announcement(oPanel))
        {
            vShown.push_back(Announcement(oPanel));
        }
    }
    EXPECT_EQ(vShown, (std::vector<std::string>{"Truck behind 00'00\"50", "Truck in front -00'01\"00",
                                                "Racer2 is out of the race", ""}));
    EXPECT_EQ(oPanel.m_iWreckedOpponents, 1);
    EXPECT_TRUE(oPanel.m_xRewardQueue.empty());
}

// The damage warning comes once the truck has no part left to lose, once: a restart in place gives none,
// but clears the gap still to come and the boxes' timers.
TEST_F(HudEventMessagesTest, TheDamageWarningComesOnceAndARestartClearsWhatWasOnItsWay)
{
    HudPlayerPanel& oPanel = StartRace(2);
    oPanel.m_bDamageWarningGiven = false;
    Frame(oPanel);
    EXPECT_EQ(Reward(oPanel), "Careful: your truck is falling apart");
    oPanel.m_iPendingGapCheckpoint = 2;
    oPanel.m_iPendingGapLap = 1;
    oPanel.Reset();
    EXPECT_EQ(oPanel.m_fRewardTime, 0.0f);
    EXPECT_EQ(oPanel.m_fAnnouncementTime, 0.0f);
    EXPECT_EQ(oPanel.m_iPendingGapCheckpoint, 0);
    EXPECT_EQ(oPanel.m_iPendingGapLap, 0);
    Frame(oPanel);
    EXPECT_TRUE(oPanel.m_xRewardQueue.empty());
    EXPECT_EQ(oPanel.m_fRewardTime, 0.0f) << "no second warning";
}

// In elimination an eliminated opponent is told once; online a departed player's name is an argument of
// the text and shows as written.
TEST_F(HudEventMessagesTest, EliminatedTrucksAndDepartedPlayersAreAnnounced)
{
    HudPlayerPanel& oPanel = StartRace(2);
    m_pRaceManager->m_iRaceMode = 4;
    m_vRacers[1]->GetVehicle()->m_bFinished = true;
    Frame(oPanel);
    Frame(oPanel);
    EXPECT_EQ(Announcement(oPanel), "Racer1 is out of the race");
    EXPECT_TRUE(oPanel.m_xAnnouncementQueue.empty()) << "once";

    auto pEngine = std::make_unique<SessionEngine>();
    pEngine->GetSession().m_vDepartedPlayerNames = {u"%1 %%Cancel%%"};
    for (int i = 0; i < 8; ++i)
    {
        Frame(oPanel);
    }
    EXPECT_EQ(Announcement(oPanel), "%1 %%Cancel%% has left the race");
    EXPECT_TRUE(pEngine->GetSession().m_vDepartedPlayerNames.empty());
}
