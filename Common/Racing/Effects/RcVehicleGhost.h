#pragma once
// Plays a racer's best lap back on its own actor, the ghost, lap after lap, and tells the racer's
// statistics how far it is behind that lap (AfterPhysicsStep slot). On the ghost's actor, owned by it; it
// hears the racer's race start and laps, which start and end the laps of the racer's ghost record.

#include "Common/Racing/Vehicle/VehicleListener.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentRef.h"

class RcGhostRecord;
class RcVehicle;
class RcVehicleRaceStats;

class RcVehicleGhost : public Corvane::GameServices::Component, public VehicleListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehicleGhost, Corvane::GameServices::Component);

public:
    RcVehicleGhost(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to the racer's vehicle.
    ~RcVehicleGhost() override;

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: listens to the race start and laps of the racer's vehicle. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Stops listening. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // While playing: the ghost on the best lap's pose for the time since the lap began, and the racer's
    // gap to it. 0.
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;

    // The race start restarts the record; a lap of more than 2 samples closes it, plays the best lap
    // from its start and records the next.
    void OnVehicleEvent(const int& iType, void* pData) override;
    // The best lap from its start; the racer's best lap becomes the record's.
    void StartPlayback();
    // Ghosts the racer of those statistics with that record from now on (a racer spawned after the level
    // was made); the playback stops until the racer's next lap.
    void Follow(RcVehicleRaceStats& oStats, RcGhostRecord& oRecord);

    bool IsPlaying() const { return m_bPlaying; }
    float GetPlaybackTime() const { return m_fPlaybackTime; }

    Corvane::GameServices::ComponentRef<RcVehicleRaceStats>
        m_oVehicleStats;                                          // the racer whose laps are recorded
    Corvane::GameServices::ComponentRef<RcGhostRecord> m_oRecord; // the recording to play
    float m_fPlaybackTime = 0.0f;                                 // ms since the current playback began
    bool m_bPlaying = false;

private:
    void Listen();
    void StopListening();
    void RestartRecord(RcGhostRecord& oRecord) const;
    // A kinematic body of the ghost's own goes where the ghost is, so that the physics sees it there.
    void MoveBody() const;

    RcVehicle* m_pListened = nullptr; // the vehicle the ghost listens to; not owned
};
