#pragma once
// Records a racer's lap as poses sampled at a fixed period and keeps the fastest lap for its ghost
// (Manage slot). On the racer's vehicle actor, owned by it; the racer's ghost starts and ends its laps.

#include "Common/Racing/Effects/SampledTrack.h"
#include "Corvane/GameServices/Component.h"

#include <array>

class RcVehicle;

class RcGhostRecord : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcGhostRecord, Corvane::GameServices::Component);

public:
    // The tracks of a lap, in this order: positions, then the orientation's X, Y and Z axes (world).
    static constexpr int TRACK_COUNT = 4;
    using LapTracks = std::array<SampledTrack, TRACK_COUNT>;

    RcGhostRecord(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: finds the vehicle of its actor. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // While recording: one sample each time a sampling period has gathered (one a frame at most). 0.
    int Manage(Corvane::Game::GameContext& oContext) override;

    // Empties the lap being recorded; the best lap stays.
    void Reset();
    // Appends the vehicle's pose as it was fAge seconds ago (from its velocities); nothing without a vehicle.
    void Sample(float fAge);
    // Closes the lap with a last sample; it becomes the best lap when strictly shorter.
    void EndLap();
    // The best lap's pose fTime ms after its start (held at its end); zero vectors without a best lap.
    void EvaluateBestLap(float fTime, Corvane::Math::Vector3& vPosition, Corvane::Math::Vector3& vAxisX,
                         Corvane::Math::Vector3& vAxisY, Corvane::Math::Vector3& vAxisZ) const;
    // A best lap exists: a positive length and more than 2 positions.
    bool HasBestLap() const;

    const LapTracks& GetLapTracks() const { return m_aLapTracks; }
    const LapTracks& GetBestTracks() const { return m_aBestTracks; }

    LapTracks m_aLapTracks;  // the lap being recorded; open
    LapTracks m_aBestTracks; // the best lap; open
    bool m_bRecording = false;
    RcVehicle* m_pVehicle = nullptr; // of the own actor; not owned
    float m_fSamplingPeriod = 0.2f;  // s between two recorded poses
    float m_fSampleClock = 0.0f;     // s gathered since the last sample
    int m_nLapTime = 0;              // ms of the lap being recorded
    int m_nBestLapTime = 0x7FFFFFFF; // ms of the best lap; the largest int32 for none
};
