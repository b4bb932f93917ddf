/*
 * Turns race state into short HUD messages by comparing the player's stats and the tracked
 * opponents with what the panel has already told. Both public updates work in two halves: the
 * queuing functions append finished texts to one of the panel's lists, then ShowNext runs that
 * box's timer and takes the next text off the front. Flags, pending values and emptied lists in
 * the panel, the race manager and the network session hold back repeats. The new-lap and
 * new-checkpoint tests compare with panel values that are read but not written here, so both
 * updates must run before those values are brought up to date.
 */
#include "Common/Racing/Hud/HudEventMessages.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/LabelPair.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Qel/QelGameContext.h"

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// Compared with HudNodes::RaceMode(), which gives 0 without a race manager; none of the special
// cases below then applies.
constexpr int s_iTimeAttack = 2;
constexpr int s_iElimination = 4;
constexpr int s_iLastTruckRunning = 5;
constexpr float s_fMessageTime = 2.0f; // s a message stays on screen

// The text is looked up and formatted when the event happens, not when it is shown, so a message
// that waits in the list keeps the numbers and names of its moment.
void Queue(std::list<EventMessage>& xQueue, const char* szKey, const std::vector<std::u16string>& oArguments,
           const char* szClip)
{
    const int iText = HudNodes::GetTextId(szKey);
    xQueue.emplace_back(Core::LocaleManager::GetInstance().PrintString16(iText, oArguments), szClip);
}

std::u16string RacerName(const RcVehicle& oTruck)
{
    // Widens the name char by char, then passes it through PlainName so that it can serve as a
    // message argument.
    return HudNodes::PlainName(std::u16string(oTruck.m_sRacerName.begin(), oTruck.m_sRacerName.end()));
}

// The race clock when the racer passed checkpoint counter iCheckpoint (from 1) of lap iLap (from 1); 0
// outside the table.
int CheckpointTime(const RcVehicleRaceStats& oRacer, int iLap, int iCheckpoint)
{
    // Both bounds are tested before the table is indexed. The lap is shifted to start from 0 but
    // the checkpoint is not: lap 2, checkpoint 3 reads [1][3]. Callers meet the 0 as "no time".
    if (iLap < 1 || iLap > RcVehicleRaceStats::s_iMaxLaps || iCheckpoint < 1 ||
        iCheckpoint > RcVehicleRaceStats::s_iMaxCheckpoints)
    {
        return 0;
    }
    return oRacer.m_aaiLapTable[static_cast<std::size_t>(iLap - 1)][static_cast<std::size_t>(iCheckpoint)];
}

// A gap (ms) as minutes, seconds and hundredths, each part without its sign.
std::u16string FormatGap(const char16_t* szFormat, int iGap)
{
    // The sign is dropped from each part after the division, which truncates towards zero, so a
    // gap and its negative print alike: 83450 and -83450 both give 1, 23 and 45. A sign on screen
    // has to come from the format.
    return WSprintf(szFormat,
                    {std::abs(iGap / 60000), std::abs(iGap / 1000 % 60), std::abs(iGap / 10 % 100)});
}

float FrameTime()
{
    return QelGameContext::GetInstance().GetFrameTime();
}

// The result can be null in two ways, no truck behind or a truck without race stats, so callers
// test it before use.
const RcVehicleRaceStats* RacerBehind(const RcVehicleRaceStats& oRacer)
{
    return oRacer.m_pVehicleBehind ? oRacer.m_pVehicleBehind->m_pRaceStats : nullptr;
}

// Whether the player is last of the trucks still in the race.
bool IsLast(const HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer)
{
    const int iRacers = g_pRcRaceManager ? static_cast<int>(g_pRcRaceManager->GetRacerCount()) : 0;
    // Ranks count from 0 and wrecked trucks are taken off the end: with 8 racers and 2 wrecks
    // told, rank 5 is last. Without a race manager the right side is negative, so no rank from 0
    // up matches.
    return oRacer.m_iRank == iRacers - oPanel.m_iWreckedOpponents - 1;
}

void QueueLap(HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer)
{
    const int iLap = oRacer.GetCurrentLap();
    // The panel's lap is the one seen last; it stays unchanged here, so a later step of the frame
    // has to update it or the message would be queued again. Lap 1 is never announced, which also
    // means that a one-lap race gets no final-lap message.
    if (iLap == oPanel.m_iLap || iLap <= 1)
    {
        return;
    }
    // In a race of 3 laps, lap 2 falls through to the "2, 3" message below and lap 3 takes this
    // branch instead, so a lap queues one message at most.
    if (iLap == oRacer.m_iLapTarget)
    {
        Queue(oPanel.m_xRewardQueue, "INGAME_INFO_MSG_LAP_FINAL", {}, "lap");
        return;
    }
    Queue(oPanel.m_xRewardQueue, "INGAME_INFO_MSG_LAP_CHANGED",
          {WSprintf(u"%d", {iLap}), WSprintf(u"%d", {oRacer.m_iLapTarget})}, "lap");
}

// An opponent out of the race whose end is not told yet: destroyed by the player (bByPlayer) or not.
bool IsNewWreck(const HudPlayerPanel& oPanel, std::uint32_t uSlot, bool bByPlayer)
{
    const RcVehicle* pTruck = oPanel.m_apOpponents[uSlot];
    // The last comparison splits the wrecks in two: those whose engine-down cause is the player's
    // truck match bByPlayer true, the others match false. A given wreck therefore fits just one of
    // the two QueueWrecks calls. The player's own truck is skipped should it stand in the table.
    return pTruck != nullptr && !pTruck->IsMotorAlive() && pTruck != oPanel.m_pVehicle &&
           !oPanel.m_abWreckAnnounced[uSlot] &&
           (pTruck->m_pEngineDownCause == oPanel.m_pVehicle) == bByPlayer;
}

// Called from both updates: wrecks caused by the player go to the rewards list, the others to the
// announcements list. Both share the same flags and the same count.
void QueueWrecks(HudPlayerPanel& oPanel, bool bByPlayer)
{
    for (std::uint32_t i = 0; i < oPanel.m_uOpponentCount; ++i)
    {
        if (!IsNewWreck(oPanel, i, bByPlayer))
        {
            continue;
        }
        if (bByPlayer)
        {
            Queue(oPanel.m_xRewardQueue, "INGAME_INFO_MSG_CRASH", {RacerName(*oPanel.m_apOpponents[i])},
                  "demolition");
        }
        else
        {
            Queue(oPanel.m_xAnnouncementQueue, "INGAME_INFO_MSG_ELIMINATED",
                  {RacerName(*oPanel.m_apOpponents[i])}, "lap");
        }
        // Set together with the count, so that a slot is told and counted once. IsLast relies on
        // the count to find the last rank still racing.
        oPanel.m_abWreckAnnounced[i] = true;
        ++oPanel.m_iWreckedOpponents;
    }
}

void QueueNewRecord(HudPlayerPanel& oPanel)
{
    const int iSlot = oPanel.m_pVehicle->m_iVehicleId;
    // The vehicle id indexes the race manager's flag array, so a negative id or one past the slots
    // is turned away first.
    if (g_pRcRaceManager == nullptr || iSlot < 0 ||
        static_cast<std::uint32_t>(iSlot) >= RcRaceManager::s_uMaxRacerSlots)
    {
        return;
    }
    // A reference into the race manager's array, so clearing it below takes the record as told;
    // left set, it would queue the message again every frame.
    bool& bNewRecord = g_pRcRaceManager->m_abNewLapRecord[static_cast<std::size_t>(iSlot)];
    if (bNewRecord)
    {
        Queue(oPanel.m_xRewardQueue, "INGAME_INFO_MSG_NEW_RECORD", {}, "record");
        bNewRecord = false;
    }
}

// One of the two boxes: its movie, the picture that plays each message's clip, its labels, its queue and the
// time left for the message it shows.
struct MessageBox
{
    // Apart from the movie pointers and label names, the fields are references to the panel's own
    // labels, list and timer. ShowNext changes the panel through them although it takes the box as
    // const.
    Graphics::FlashRenderer* m_pSymbol;
    const char* m_szShowFrom;
    const char* m_szShowTo;
    Graphics::FlashRenderer* m_pPicture;
    const LabelPair& m_xLabels;
    std::list<EventMessage>& m_xQueue;
    float& m_fTime;
};

// The shown message's time runs down (the box closes at its end); then the next message shows, for 2 s:
// true, with its clip in sClip.
bool ShowNext(const MessageBox& oBox, std::string& sClip)
{
    // With 0.01 s left and a frame of 0.016 s, the timer falls to -0.006 and the box closes. The
    // test below then lets the next message open in the same frame, which is why messages follow
    // one another without a gap.
    if (oBox.m_fTime > 0.0f)
    {
        oBox.m_fTime -= FrameTime();
        if (oBox.m_fTime <= 0.0f)
        {
            HudNodes::SetVisible(oBox.m_pSymbol, false);
            HudNodes::PlayThenPause(oBox.m_pPicture, "idle");
        }
    }
    if (oBox.m_xQueue.empty() || oBox.m_fTime > 0.0f)
    {
        return false;
    }
    // A reference to the list's front element. The clip is copied to sClip before pop_front
    // destroys that element, so the order of these steps matters.
    const EventMessage& oMessage = oBox.m_xQueue.front();
    oBox.m_xLabels.SetText(oMessage.m_sText);
    HudNodes::SetVisible(oBox.m_pSymbol, true);
    HudNodes::PlayThenPause(oBox.m_pSymbol, oBox.m_szShowFrom, oBox.m_szShowTo);
    HudNodes::PlayThenPause(oBox.m_pPicture, oMessage.m_sClip.c_str());
    // Set afresh rather than added to, so whatever the last frame overran is not taken from the
    // next message's time.
    oBox.m_fTime = s_fMessageTime;
    sClip = oMessage.m_sClip;
    oBox.m_xQueue.pop_front();
    return true;
}

void ShowNextReward(HudPlayerPanel& oPanel)
{
    std::string sClip;
    // Filled by position, so the order must follow the fields of MessageBox.
    const MessageBox oBox{
        oPanel.m_pRewardsSymbol, "idle_start",          "idle_end",          oPanel.m_pRewardsPicto,
        oPanel.m_xRewardsLabels, oPanel.m_xRewardQueue, oPanel.m_fRewardTime};
    // The whoosh plays when a message opens, not while it stays, and a "demolition" message opens
    // without it.
    if (ShowNext(oBox, sClip) && sClip != "demolition" && oPanel.m_pOwner)
    {
        oPanel.PlayHudSound(oPanel.m_pOwner->m_uWhooshSound);
    }
}

// At a new checkpoint: the gap to the leader, and the gap to the truck behind kept for when it gets there.
void QueueLeaderGap(HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer)
{
    const int iCheckpoint = oRacer.m_iCurrentCheckpoint;
    const int iLap = oRacer.m_iLapsCounted;
    // Checkpoint 0 stands for none passed, and an unchanged one has been dealt with in an earlier
    // frame.
    if (iCheckpoint == oPanel.m_iCheckpoint || iCheckpoint == 0)
    {
        return;
    }
    const RcRace* pRace = HudNodes::CurrentRace();
    const RcVehicleRaceStats* pLeader = pRace ? pRace->GetRanked(0) : nullptr;
    const int iTime = CheckpointTime(oRacer, iLap, iCheckpoint);
    // A time of 0 means that the table has none for this lap and checkpoint, and rank 0 is the
    // leader, who has no gap to show.
    if (iTime != 0 && oRacer.m_iRank != 0 && pLeader != nullptr)
    {
        // Own time less the leader's: 95200 - 93750 = 1450 ms, shown as -00'01"45. The minus is
        // part of the format, since FormatGap drops signs.
        const int iGap = iTime - CheckpointTime(*pLeader, iLap, iCheckpoint);
        Queue(oPanel.m_xAnnouncementQueue, "INGAME_INFO_MSG_TRUCK_FRONT",
              {FormatGap(u"-%02d'%02d\"%02d", iGap)}, "damage");
    }
    // One gap is kept at a time, with 0 in both values meaning none. Checkpoints passed while one
    // is still open do not replace it, so the truck behind is measured at the checkpoint first
    // noted.
    if (!IsLast(oPanel, oRacer) && RacerBehind(oRacer) != nullptr && oPanel.m_iPendingGapCheckpoint == 0 &&
        oPanel.m_iPendingGapLap == 0)
    {
        oPanel.m_iPendingGapCheckpoint = iCheckpoint;
        oPanel.m_iPendingGapLap = iLap;
    }
}

void QueueGapBehind(HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer)
{
    // Read anew each frame, so the gap is told for whichever truck is behind when the checkpoint
    // is reached, even if the order has changed since it was noted.
    const RcVehicleRaceStats* pBehind = RacerBehind(oRacer);
    const int iLap = oPanel.m_iPendingGapLap;
    const int iCheckpoint = oPanel.m_iPendingGapCheckpoint;
    if (oRacer.m_iCurrentCheckpoint == 0 || oRacer.m_iLapsCounted == 0 || IsLast(oPanel, oRacer) ||
        pBehind == nullptr || (iCheckpoint == 0 && iLap == 0))
    {
        return;
    }
    // For a pending lap 2, checkpoint 3, a truck at lap 3, checkpoint 1 has reached it, while one
    // at lap 2, checkpoint 2 has not. Until then the pending pair stays.
    const bool bReached = pBehind->m_iLapsCounted > iLap ||
                          (pBehind->m_iLapsCounted == iLap && pBehind->m_iCurrentCheckpoint >= iCheckpoint);
    if (!bReached)
    {
        return;
    }
    // The player passed first, so the difference is normally negative, for example 93750 - 95200 =
    // -1450; FormatGap prints it as 00'01"45.
    const int iGap = CheckpointTime(oRacer, iLap, iCheckpoint) - CheckpointTime(*pBehind, iLap, iCheckpoint);
    Queue(oPanel.m_xAnnouncementQueue, "INGAME_INFO_MSG_TRUCK_BEHIND", {FormatGap(u"%02d'%02d\"%02d", iGap)},
          "minutes");
    // Clearing both values frees the place for QueueLeaderGap to note the next checkpoint.
    oPanel.m_iPendingGapCheckpoint = 0;
    oPanel.m_iPendingGapLap = 0;
}

// A departed player's name is an argument of the text, never its format.
void QueueDepartedPlayers(HudPlayerPanel& oPanel)
{
    RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession();
    if (pSession == nullptr || !HudNodes::IsInNetworkSession())
    {
        return;
    }
    for (const std::u16string& sName : pSession->m_vDepartedPlayerNames)
    {
        Queue(oPanel.m_xAnnouncementQueue, "ONLINE_INFO_SERVICE_PLAYER_DISCONNECT_PC",
              {HudNodes::PlainName(sName)}, "lap");
    }
    // The names belong to the session; emptying its list keeps them from being queued again in the
    // next frame.
    pSession->m_vDepartedPlayerNames.clear();
}

void QueueEliminations(HudPlayerPanel& oPanel)
{
    for (std::uint32_t i = 0; i < oPanel.m_uOpponentCount; ++i)
    {
        const RcVehicle* pTruck = oPanel.m_apOpponents[i];
        // Goes by the finished flag rather than the motor and keeps its own mark per slot, so a
        // truck's elimination is queued once.
        if (pTruck != nullptr && pTruck->m_bFinished && !oPanel.m_abEliminationAnnounced[i])
        {
            Queue(oPanel.m_xAnnouncementQueue, "INGAME_INFO_MSG_ELIMINATED", {RacerName(*pTruck)}, "lap");
            oPanel.m_abEliminationAnnounced[i] = true;
        }
    }
}

void ShowNextAnnouncement(HudPlayerPanel& oPanel)
{
    std::string sClip;
    const MessageBox oBox{oPanel.m_pEventsSymbol,
                          "in_start",
                          "in_end",
                          oPanel.m_pEventsBackground,
                          oPanel.m_xAnnouncementLabels,
                          oPanel.m_xAnnouncementQueue,
                          oPanel.m_fAnnouncementTime};
    if (ShowNext(oBox, sClip) && oPanel.m_pOwner)
    {
        oPanel.PlayHudSound(oPanel.m_pOwner->m_uTimeInfoSound);
    }
}

} // namespace

namespace HudEventMessages
{

// The events are gathered before the box is served, so a message queued in this frame can show at
// once when the box is free.
int UpdateRewards(HudPlayerPanel& oPanel)
{
    const int iMode = HudNodes::RaceMode();
    if (oPanel.m_pRaceStats != nullptr && oPanel.m_pVehicle != nullptr)
    {
        if (iMode != s_iTimeAttack && iMode != s_iLastTruckRunning)
        {
            QueueLap(oPanel, *oPanel.m_pRaceStats);
        }
        if (iMode != s_iTimeAttack)
        {
            QueueWrecks(oPanel, true);
        }
        if (iMode != s_iLastTruckRunning)
        {
            QueueNewRecord(oPanel);
        }
        // Queued once, when the truck has no part left that can degrade; the panel's flag holds it
        // back afterwards.
        if (!oPanel.m_pVehicle->HasPartThatCanDegrade() && !oPanel.m_bDamageWarningGiven)
        {
            Queue(oPanel.m_xRewardQueue, "INGAME_INFO_MSG_CAREFUL", {}, "damage");
            oPanel.m_bDamageWarningGiven = true;
        }
    }
    // Outside the test above, so a message on screen still runs out, and waiting ones still show,
    // when the panel has no truck or stats.
    ShowNextReward(oPanel);
    return 0;
}

int UpdateAnnouncements(HudPlayerPanel& oPanel)
{
    const int iMode = HudNodes::RaceMode();
    if (oPanel.m_pRaceStats != nullptr && iMode != s_iTimeAttack && iMode != s_iLastTruckRunning)
    {
        // The leader's gap comes first because it notes the checkpoint that QueueGapBehind then
        // waits on.
        QueueLeaderGap(oPanel, *oPanel.m_pRaceStats);
        QueueGapBehind(oPanel, *oPanel.m_pRaceStats);
        QueueDepartedPlayers(oPanel);
        QueueWrecks(oPanel, false);
        if (iMode == s_iElimination)
        {
            QueueEliminations(oPanel);
        }
    }
    ShowNextAnnouncement(oPanel);
    return 0;
}

} // namespace HudEventMessages
