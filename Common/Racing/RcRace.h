#pragma once
// The rules of one race: the start grid, the intro and the countdown, the race clock, the gates,
// the ranking and the finish. One per race level, on the actor "Race", owned by it; runs in Manage. From
// its construction to its destruction it is the current race, g_pRcRace.

#include "Common/Racing/PortalType.h"
#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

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

class RcRacePath;
class RcVehicleRaceStats;

class RcRace : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRace, Corvane::GameServices::Component);

public:
    // Becomes g_pRcRace.
    RcRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pRcRace when it names this race.
    ~RcRace() override;

    // Where the race is; none until the race is prepared.
    RaceState GetState() const { return m_eState; }
    void SetState(RaceState eState) { m_eState = eState; }
    // Seconds: the intro value on entering the intro, then counting down from 3 through the countdown and
    // from 1 once racing.
    float GetStateTimer() const { return m_fStateTimer; }
    void SetStateTimer(float fSeconds) { m_fStateTimer = fSeconds; }
    // Seconds the intro is given.
    float GetIntroValue() const { return m_fIntroValue; }
    void SetIntroValue(float fSeconds) { m_fIntroValue = fSeconds; }
    // "NbLaps": the race manager writes the chosen lap count when it binds the level.
    int GetLapCount() const { return m_iNbLaps; }
    void SetLapCount(int iLaps) { m_iNbLaps = iLaps; }
    // The race path the race follows; the race manager binds the chosen one; null until then.
    RcRacePath* GetRacePath() const { return m_pRacePath; }
    void SetRacePath(RcRacePath* pRacePath) { m_pRacePath = pRacePath; }
    // The editor's computer-driver test run: every vehicle then counts as a local player's.
    bool IsConfigIA() const { return m_bConfigIA; }
    bool IsNoReverse() const { return m_bNoReverse; }
    // Ends the race now: the race is over, the racers still driving get estimated results (they come with
    // the racers' statistics). 0.
    int FinishRace();
    // ms since the racers were released; 0 before.
    int GetRaceClock() const { return m_iRaceClock; }
    void SetRaceClock(int iClock) { m_iRaceClock = iClock; }

    // A gate passage of a racer (crossing code 1 along the gate, 4 against it); only while racing. A start
    // line counts both ways, an end line only along it, a checkpoint by its number.
    void OnGateCrossed(RcVehicleRaceStats* pRacer, PortalType::Type eType, int iCode, int iCheckpoint,
                       int iClock);
    // A start-line passage of a racer.
    virtual void OnStartLineCrossed(RcVehicleRaceStats* pRacer, bool bReverse, int iClock);
    // A gate passage that the peer in player slot uSenderSlot reported: applied as OnGateCrossed only when
    // the racer slot holds a race vehicle, the gate kind and crossing code are ones a gate gives, and the
    // vehicle is driven here from that peer: it is Network-controlled, and the sender is the peer of its
    // owner slot (racer slot mod 4), or the host when that slot holds no peer. False when refused.
    bool OnPeerGateCrossed(std::uint8_t uSenderSlot, std::uint8_t uGateType, std::uint8_t uCrossingCode,
                           std::uint32_t uGateId, std::uint32_t uRacerSlot, std::uint32_t uRaceClock);

private:
    int m_iNbLaps = 0;                      // laps to drive; the race manager writes the chosen count
    int m_iNbCheckPoints = 0;               // checkpoints per lap; the race path's count at each preparation
    Corvane::Core::EntityProperty m_oPath;  // the level's race path (an actor with an RcRacePath)
    Corvane::Core::HandleResource m_oMusic; // the music stream played from the race's start-up
    float m_fMusicGain = 0.0f;              // gain of the music stream
    bool m_bPlayAlone = false;              // editor test run: a solo race
    bool m_bConfigIA = false;               // editor test run: computer-driver set-up, short intro
    bool m_bNoReverse = false;              // editor test run: read by the player controller
    RaceState m_eState = E_RACE_STATE_NONE;
    int m_iRaceClock = 0;
    float m_fStateTimer = 5.0f; // s
    float m_fIntroValue = 7.5f; // s
    RcRacePath* m_pRacePath = nullptr;
};

extern RcRace* g_pRcRace;
// Developer toggle: while set the race labels every vehicle with the kind of control driving it.
extern bool g_bShowControlTypes;
