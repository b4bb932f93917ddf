#pragma once
// A racer's laps, checkpoints, times, position, finish flags and place on the race's progress path in the
// current race. One per race vehicle, on the vehicle's actor, owned by it. The race resets it, hands it the
// gate passages and ranks the racers with CompareRacers; the progress path writes its cursor and distance
// left; its own Manage (frame slot) keeps the wrong-way flag and the path passes. Times are race-clock
// milliseconds.

#include "Common/Racing/Race/SectionCursor.h"
#include "Corvane/GameServices/Component.h"

#include <algorithm>
#include <array>
#include <cstdint>

class RcVehicle;

class RcVehicleRaceStats : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcVehicleRaceStats, Corvane::GameServices::Component);

public:
    // Laps and checkpoints a racer's tables hold; later laps share the last row, later checkpoints get no
    // split.
    static constexpr int s_iMaxLaps = 16;
    static constexpr int s_iMaxCheckpoints = 16;
    static constexpr int s_iNoBestLap = 0x7FFFFFFF;
    // m_uFlags: bits 0-3, network player slot i has reported the racer finished; then Done.
    static constexpr std::uint8_t s_uFlagDone = 0x10;
    // Respawns in one lap past this many are worth a report: the drivers' anti-jam logic allows one a second
    // at most, and a lap the racer can drive needs one or two.
    static constexpr int s_iRespawnsPerLapBound = 5;

    // What the racer's race time says: nothing yet (or nothing at all: its motor died, it was eliminated,
    // or the race ended with nothing to estimate it from), its finish, or an estimate of it.
    enum Result
    {
        E_RESULT_NONE = 0,
        E_RESULT_FINISHED = 1,
        E_RESULT_ESTIMATED = 2
    };

    RcVehicleRaceStats(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);

    // Finds the vehicle of the actor and asks for the frame slot.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: Reset.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: the wrong-way flag and the path passes, from the cursor.
    int Manage(Corvane::Game::GameContext& oContext) override;

    // For a new race; the lap target, start checkpoint, distance left, links and current lap time stay.
    void Reset();
    // A start-line passage: counts or takes back a lap, times the lap, finishes at the lap target. A lap is
    // taken back once: a racer behind the line crosses it backwards again only after it was put on the line
    // without a passage, by a respawn there.
    void OnStartLine(bool bReverse, int iClock);
    // An end-line passage in the gate's direction: finishes a racer that has counted no lap at a start line.
    // Its run from the start signal is its one lap, timed and kept as its best lap: the start line stands
    // behind a point-to-point race's grid and never times a lap.
    void OnEndLine(int iClock);
    // A checkpoint passage; only the next checkpoint of the lap counts.
    void OnCheckPoint(int iClock, int iCheckpoint);
    // The racer is done: reported to the session in a network race when bNotify, else marked Done; then
    // RaceFinished and the vehicle's end of race.
    void Finish(bool bNotify);
    // The result of a racer still on track when the race ends, finishing after the result before it
    // (iLatestFinish); its new race time. Its lap times from the current lap on are estimates, left out of
    // its best lap. With no time to go on (no lap of its own, none of the field's, nothing of the current
    // lap) the racer is done without a result, and iLatestFinish is returned.
    int EstimateResult(int iSlowestLap, int iLatestFinish);
    // A result estimated elsewhere (by a network session's host) for a racer this peer saw still racing: its
    // lap times from the current lap on count as estimates, as they would have here. Nothing when it holds
    // an estimate already.
    void MarkEstimated();
    // A start- or end-line passage along the gate, counted or not: its race clock is kept. A network host
    // times a finish by its passage's clock, which every peer hears; a later passage at the time of the
    // host's result shows that result to be the racer's finish, not an estimate.
    void NoteLinePassage(int iClock);
    // The result a network session's host gave: an estimate unless one of the racer's line passages kept
    // here has its time, whether that passage counted or not (it may have come before the race started here,
    // after the results, or while this peer still saw the racer's departed driver).
    void TakeHostResult(int iRaceTime);
    // A respawn in the lap being driven: true the first time in the race that a lap's respawns pass
    // s_iRespawnsPerLapBound, false before and after.
    bool CountRespawn();

    // The host's result stands as an estimate here, but a line passage still to come from the racer's
    // driver could show it to be the racer's finish.
    bool IsHostResultOpen() const { return m_bHostResult && m_iFirstEstimatedLap >= 0; }
    bool IsDone() const { return (m_uFlags & s_uFlagDone) != 0; }
    // The lap being driven, counted from 1. Laps counted stays 0 until a lap starts at the start line: a
    // sprint's grid stands past that line, so its only lap is counted at the end line, at the finish.
    int GetCurrentLap() const { return std::max(m_iLapsCounted, 1); }
    Result GetResult() const;
    RcVehicle* GetVehicle() const { return m_pVehicle; }

    int m_iRank = 0; // 0 is the leader
    bool m_bWrongWay = false;
    int m_iLapsCounted = 0; // the highest lap count reached; never above the lap target when there is one
    int m_iLaps = 0;        // start-line passages that counted: +1 forward, -1 reverse
    int m_iRaceTime = -1;   // -1 until released; then the race clock; the finish time once finished
    int m_iLapStart = 0;
    int m_iCurrentLapTime = 0; // kept by the race
    int m_iGhostGap = 0;       // to the racer's ghost, written by the ghost playback
    std::array<int, s_iMaxLaps> m_aiLapTimes{};
    int m_iLastLapIndex = -1; // -1: no lap time yet
    // For the current lap: from the lap's start to checkpoint i; entry 0 also at the start-line passage.
    std::array<int, s_iMaxCheckpoints> m_aiCheckpointSplits{};
    // Per lap: column 0 the lap time, column 1 + i the race clock at checkpoint i.
    std::array<std::array<int, s_iMaxCheckpoints + 1>, s_iMaxLaps> m_aaiLapTable{};
    float m_fRemainingDistance = 0.0f; // m of the race left, written by the progress path
    int m_iLapTarget = 0;              // the race's laps; 0: no limit
    int m_iStartCheckpoint = 0;        // the race's checkpoints per lap
    int m_iBestLap = 599990;
    int m_iCurrentCheckpoint = 0; // the next to pass; the start checkpoint once the lap's are all passed
    std::uint8_t m_uFlags = 0;
    bool m_bFinished = false; // finished, or given an estimated result
    // Lap times from this index on are estimates (m_bFinished then holds an estimated result); -1: none.
    int m_iFirstEstimatedLap = -1;
    SectionCursor m_oCursor; // on the progress path
    RcVehicle* m_pVehicle = nullptr;
    RcVehicle* m_pVehicleAhead = nullptr;  // the leader's is the last
    RcVehicle* m_pVehicleBehind = nullptr; // the last's is the leader
    int m_iPreviousSegment = 0;            // the cursor's segment at the last frame
    int m_iPathPasses = 1;                 // counts the cursor's wraps past the path's end
    // The racer's last start-line passage was a reverse one, or it has made none: it is behind the line.
    bool m_bBehindLine = true;

private:
    // The clocks of the latest line passages, a ring: the finish is among them while the racer has driven
    // fewer laps since than the ring holds.
    std::array<int, s_iMaxLaps> m_aiLinePassages{};
    int m_iLinePassages = 0; // noted since the reset
    bool m_bHostResult = false;
    int m_iRespawnLap = 0; // the lap (m_iLapsCounted) m_iLapRespawns counts in
    int m_iLapRespawns = 0;
    bool m_bRespawnsPassedBound = false; // once in the race

    void Dispatch(int iEvent);
    void CountLapWithoutTarget(int iClock, int iLapTime);
    void CountLapToTarget(int iClock, int iLapTime);
    // The lap's time as lap iIndex (clamped to the table), and the best lap; the lap starts again at iClock.
    void RecordLap(int iIndex, int iClock, int iLapTime);
    void UpdateWrongWay(const class FastPath& oPath, int iSegment);
    void UpdatePathPasses(int iSegment, int iPointCount);
    // The estimated time of the current lap; iFallback when no part of the lap is covered.
    int EstimateCurrentLap(int iFallback) const;
    // Every lap to the lap target without a time takes iLap; the laps summed are the race time, held after
    // iLatestFinish at the last lap.
    void EstimateRemainingLaps(int iLap, int iLatestFinish);
    // Done: RaceFinished and the vehicle's end of race.
    void EndRace();
    bool HasLinePassageAt(int iClock) const;
    void TimeFinishingLap(int iClock);
};

// The ranking order for std::qsort over RcVehicleRaceStats pointers: negative when *pA is ahead of *pB.
int CompareRacers(const void* pA, const void* pB);
