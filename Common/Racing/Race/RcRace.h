#pragma once
// The rules of one race: the start grid, the intro and the countdown, the race clock, the gates, the
// ranking, the catch-up feed and the finish. One per race level, on the actor "Race", owned by it; runs in
// Manage. From its construction to its destruction it is the current race, g_pRcRace.
//
// States: PrepareRace enters the intro (from Start, from the race session once the level is ready, and from
// a restart in place); offline only a local player's Validate ends it (StartCountdown), in a network
// session the session does after 3 s; the 3 s countdown beeps as it starts and as it passes 2 s and 1 s,
// then StartRacing releases the racers with the start signal; the ranking ends the race (FinishRace) once
// no local player is still racing; the results recording enters the results state.

#include "Common/Racing/Race/PortalType.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

#include <array>
#include <cstdint>

// The state of a race, in the order a race passes through them.
enum RaceState
{
    E_RACE_STATE_NONE = 0,
    E_RACE_STATE_INTRO = 1,
    E_RACE_STATE_COUNTDOWN = 2,
    E_RACE_STATE_RACING = 3,
    E_RACE_STATE_RACE_OVER = 4,
    E_RACE_STATE_RESULTS = 5
};

class RcCatchUp;
class RcMultiPath;
class RcRacePath;
class RcStartPos;
class RcVehicle;
class RcVehicleRaceStats;

class RcRace : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRace, Corvane::GameServices::Component);

public:
    static constexpr int s_iMaxRacers = 16;
    static constexpr float s_fIntroValue = 7.5f;       // s
    static constexpr float s_fEditorIntroValue = 0.1f; // s, with "(Editor) Config IA"
    static constexpr float s_fCountdown = 3.0f;        // s
    static constexpr float s_fStartAnimation = 1.0f;   // s of the state timer once racing
    static constexpr unsigned s_uBeepSound = 0;        // the bank sound of the countdown's beeps
    static constexpr unsigned s_uStartSound = 1;       // and of the start signal

    // Becomes g_pRcRace.
    RcRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pRcRace when it names this race, and unblocks the in-game menu.
    ~RcRace() override;

    // Asks for the frame slot; takes the bank sounds and the race path; outside a level played from the
    // editor the editor options are cleared; outside the editor an editor race is set up when they ask for
    // one, then the racers are spawned.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: the catch-up, a first preparation, the input devices of a race started without the
    // menus, the music, the start grid chosen by the race path and the progress path. 0x10000 when the race
    // path or its start grid does not resolve; a failing start or stop of a start grid is returned.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: the in-game menu block, the racers' labels while the developer toggle is on, the
    // racing frame (clock, progress, catch-up, ranking), the countdown, the pending music. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Outside the editor the racers are let go. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;

    // The race's own operations, in slot order.
    // Starts the music stream of "Music", when it names a file.
    virtual void PlayRaceSound();
    // Bank sound 0 (the beep) or 1 (the start signal) of the race actor's sound bank; another index, a
    // missing sound or no audio driver: nothing.
    virtual void PlayCountdownSound(unsigned uIndex);
    // Ends the intro: the countdown, with its first beep.
    virtual void StartCountdown();
    // Spawns the race's trucks; the framework spawns none. 0.
    virtual int SpawnRacers();
    // The in-game menu opens while racing, and during the intro of a network session.
    virtual void UpdateInGameMenuBlock();
    // Every race vehicle back on the grid (the last of the race session's list on the first start
    // position), its statistics reset for this race and held at the start; the intro. True.
    virtual bool PrepareRace();
    // Releases the racers with the start signal: racing.
    virtual void StartRacing();
    // The racers still on track get estimated results after the last finisher's; the race is over. Nothing
    // on a network client, whose race the host's results end.
    virtual void FinishRace();
    // A start-line passage of a racer; a forward one re-ranks.
    virtual void OnStartLineCrossed(RcVehicleRaceStats* pRacer, bool bReverse, int iClock);
    // An end-line passage of a racer along the line; it re-ranks.
    virtual void OnEndLineCrossed(RcVehicleRaceStats* pRacer, int iClock);

    // A gate passage of a racer (crossing code 1 along the gate, 4 against it); only while racing. A start
    // line counts both ways, an end line only along it (then the racers are ranked), a checkpoint by its
    // number.
    void OnGateCrossed(RcVehicleRaceStats* pRacer, PortalType::Type eType, int iCode, int iCheckpoint,
                       int iClock);
    // A gate passage that the peer in player slot uSenderSlot reported: applied as OnGateCrossed only when
    // the racer slot holds a race vehicle, the gate kind and crossing code are ones a gate gives, and the
    // vehicle is driven here from that peer: it is Network-controlled (or the race is over), and the sender
    // is the peer of its owner slot (racer slot mod 4), or the host when that slot holds no peer. False when
    // refused. One that comes before the racers are released here waits for their release.
    bool OnPeerGateCrossed(std::uint8_t uSenderSlot, std::uint8_t uGateType, std::uint8_t uCrossingCode,
                           std::uint32_t uGateId, std::uint32_t uRacerSlot, std::uint32_t uRaceClock);
    // A passage the host reported for a racer this peer still sees driven by another player, who has left
    // the host already: not applied, as this peer cannot tell it from a false claim yet, but a line
    // passage's clock is kept, for the host's results time the racer's finish by it.
    void NoteHostPassage(std::uint8_t uGateType, std::uint8_t uCrossingCode, std::uint32_t uRacerSlot,
                         std::uint32_t uRaceClock);
    // Some host's result stands as an estimate here for a racer another peer drives: the host's results and
    // that peer's passages travel apart, so its finishing passage may still be on the way. A racer driven
    // here is settled, as all of its passages are here.
    bool AwaitsDriverPassages() const;
    // Ranks the racers with CompareRacers, marks those that are done, links each to the racers before and
    // after it, and ends the race once no local player is still racing.
    void UpdateRanking();
    // Team racing, which the game's race rules run: the number of teams (0 here), and the rank of the team
    // holding the vehicle, from 0 (-1 here, as a race without teams).
    virtual int GetTeamCount() const { return 0; }
    virtual int GetTeamRank(const RcVehicle* /*pVehicle*/) const { return GetTeamCount() - 1; }

    // Where the race is; none until the race is prepared.
    RaceState GetState() const { return m_eState; }
    void SetState(RaceState eState) { m_eState = eState; }
    // Seconds: the intro value on entering the intro, then counting down from 3 through the countdown and
    // from 1 once racing.
    float GetStateTimer() const { return m_fStateTimer; }
    void SetStateTimer(float fSeconds) { m_fStateTimer = fSeconds; }
    // Seconds the intro is given; only read, nothing counts the intro down.
    float GetIntroValue() const { return m_fIntroValue; }
    void SetIntroValue(float fSeconds) { m_fIntroValue = fSeconds; }
    // "NbLaps": the race manager writes the chosen lap count when it binds the level.
    int GetLapCount() const { return m_iNbLaps; }
    void SetLapCount(int iLaps) { m_iNbLaps = iLaps; }
    // "NbCheckPoints": the race path's count after each preparation.
    int GetCheckPointCount() const { return m_iNbCheckPoints; }
    // The race path the race follows ("Path", or the race session's chosen one); null without one.
    RcRacePath* GetRacePath() const { return m_pRacePath; }
    void SetRacePath(RcRacePath* pRacePath) { m_pRacePath = pRacePath; }
    // The editor's test runs: a solo race; every vehicle counts as a local player's; no reverse.
    bool IsPlayAlone() const { return m_bPlayAlone; }
    bool IsConfigIA() const { return m_bConfigIA; }
    bool IsNoReverse() const { return m_bNoReverse; }
    // ms since the racers were released, rounded from the exact time; 0 before.
    int GetRaceClock() const { return m_iRaceClock; }
    void SetRaceClock(int iClock);

    // The racer of a slot; null for an empty slot or one out of range.
    RcVehicleRaceStats* GetRacer(int iSlot) const;
    RcVehicle* GetVehicle(int iSlot) const;
    // The racer at a position of the last ranking (0 the leader); null past the ranked racers.
    RcVehicleRaceStats* GetRanked(int iPosition) const;
    int GetRankedCount() const { return m_iRankedCount; }
    // The ranking taken as the racers' positions say (a network client's, from the host's results):
    // racers by position, those without one after them in the order they had.
    void RankByPositions();
    // The vehicles the last preparation handled.
    std::uint32_t GetRacerCount() const { return m_uRacerCount; }
    // The last ranking found no local player still racing.
    bool AreLocalPlayersDone() const { return m_bLocalPlayersDone; }
    // The start positions in "Id" order; null past the count.
    int GetStartPositionCount() const { return m_iStartPositionCount; }
    RcStartPos* GetStartPosition(int i) const;
    RcMultiPath* GetMultiPath() const { return m_pMultiPath; }
    // The playing music stream and the last countdown sound; 0 for none.
    Corvane::Audio::AudioDriver::StreamHandle GetMusicStream() const { return m_hMusic; }
    // "Music" and "Music gain", for a race that plays its music its own way.
    const Corvane::Core::VirtualPath& GetMusicPath() const { return m_oMusic.GetPath(); }
    float GetMusicGain() const { return m_fMusicGain; }
    Corvane::Audio::AudioDriver::EventHandle GetCountdownSound() const { return m_hCountdownSound; }
    bool IsMusicPending() const { return m_bMusicPending; }

private:
    // The steps of Start that find the grid; CV_OK or the failure to return.
    int FindStartGrid();
    // The race manager's race vehicles, last first, reset and placed on the grid.
    void PlaceRacers();
    void PlaceRacer(RcVehicle& oVehicle, int& iGridIndex);
    void PrepareCameras() const;
    // The forecaster's border cursors and every computer driver, for a race (re)started.
    void ResetComputerDrivers() const;
    // The racing frame: the clock, the progress, the race times, the catch-up.
    void RunRacingFrame(float fFrameTime);
    void RunCountdown(float fFrameTime);
    void DrawControlTypes() const;
    // The racer at the last place of the race session's racer count, and the leader, when local players.
    void FindCatchUpDistances(float& fLeader, float& fLast) const;
    // The racers sorted with CompareRacers into the ranking, each given its rank and its neighbours.
    void RankRacers();
    // Every racer in slot order, unsorted.
    void ListRacers();
    void LinkRanking();
    // The ranking's Done rule and the local players' state for position i; false when racer i still races
    // and is a local player.
    bool IsRankedRacerDone(int iPosition, bool& bChain, std::uint32_t uMask);
    // The peers' passages that came before this race released its racers, in arrival order.
    void ApplyHeldPassages();

    struct HeldPassage
    {
        RcVehicleRaceStats* m_pRacer = nullptr;
        PortalType::Type m_eType = PortalType::START_LINE;
        int m_iCode = 0;
        int m_iCheckpoint = 0;
        int m_iClock = 0;
    };
    // A lap start and a checkpoint or two for each racer the start may see before this race is racing.
    static constexpr int s_iMaxHeldPassages = 2 * s_iMaxRacers;

    int m_iNbLaps = 0;                      // laps to drive; the race manager writes the chosen count
    int m_iNbCheckPoints = 0;               // checkpoints per lap; the race path's count at each preparation
    Corvane::Core::EntityProperty m_oPath;  // the level's race path (an actor with an RcRacePath)
    Corvane::Core::HandleResource m_oMusic; // the music stream played from the race's start-up
    float m_fMusicGain = 0.0f;              // gain of the music stream
    bool m_bPlayAlone = false;              // editor test run: a solo race
    bool m_bConfigIA = false;               // editor test run: computer-driver set-up, short intro
    bool m_bNoReverse = false;              // editor test run: read by the player controller

    int m_iRaceClock = 0;
    // s since the racers were released, summed unrounded: a frame's time cut to whole milliseconds each
    // frame (16 ms for a 60th of a second) would run the clock 4 % slow.
    double m_dRaceTime = 0.0;
    std::array<RcVehicleRaceStats*, s_iMaxRacers> m_apRacers{};  // by racer slot
    std::array<RcVehicleRaceStats*, s_iMaxRacers> m_apRanking{}; // by position, the leader first
    int m_iRankedCount = 0;
    std::uint32_t m_uRacerCount = 0;
    bool m_bLocalPlayersDone = false;
    RcMultiPath* m_pMultiPath = nullptr;
    RcCatchUp* m_pCatchUp = nullptr;
    RcRacePath* m_pRacePath = nullptr;
    int m_iBeepSound = -1;  // the audio driver's event id of the bank's beep; -1 without one
    int m_iStartSound = -1; // and of the start signal
    Corvane::Audio::AudioDriver::EventHandle m_hCountdownSound = 0;
    Corvane::Audio::AudioDriver::StreamHandle m_hMusic = 0;
    bool m_bMusicPending = false; // created: resumed once the game is not paused
    std::array<RcStartPos*, s_iMaxRacers> m_apStartPositions{}; // in "Id" order
    int m_iStartPositionCount = 0;
    std::array<RcVehicle*, s_iMaxRacers> m_apVehicles{}; // by racer slot
    float m_fIntroValue = s_fIntroValue;
    float m_fStateTimer = 5.0f; // s
    RaceState m_eState = E_RACE_STATE_NONE;
    std::array<HeldPassage, s_iMaxHeldPassages> m_aHeldPassages{};
    int m_iHeldPassages = 0;
};

extern RcRace* g_pRcRace;
// Developer toggle: while set the race labels every vehicle with the kind of control driving it.
extern bool g_bShowControlTypes;
