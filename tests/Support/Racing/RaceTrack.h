#pragma once
// A small race track for the gate, progress and statistics tests, built in the vehicle world: a stadium
// loop of 100 m straights and 30 m bends (about 388 m, points 10 m apart, the start/finish line at the
// middle of the bottom straight, heading +X) as a one-section progress path over value-path points, the
// start line and three checkpoints as gates, a race path numbering them and a race of LAPS laps on it.
// Racers are local players' vehicles; each one added prepares the race again and releases the racers, so
// the race is racing from the first racer on. Vehicles are moved along the loop by the test at a speed of
// its choice; the race keeps its clock and the racers' progress itself.

#include "tests/Support/Racing/VehicleFixture.h"

#include "Common/Racing/Race/PortalSide.h"
#include "Common/Racing/Race/PortalType.h"
#include "Common/Racing/Vehicle/VehicleListener.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <string>
#include <vector>

class RcMultiPath;
class RcPortalAction;
class RcRace;
class RcRacePath;
class RcVehicleRaceStats;

namespace Corvane::GameServices
{
class Actor;
}

// Listens to a vehicle's race events and writes each as a word: "laps", "lap", "checkpoint <id>",
// "finished", "after finish".
class RaceEventLog : public VehicleListener
{
public:
    // Listens to the race events of the vehicle until destroyed.
    explicit RaceEventLog(RcVehicle& oVehicle);
    ~RaceEventLog() override;
    void OnVehicleEvent(const int& iType, void* pData) override;

    std::vector<std::string> m_vEvents;
    int m_iLastSplit = 0; // of the last checkpoint, ms

private:
    RcVehicle& m_rVehicle;
};

class RaceTrack : public VehicleWorld
{
protected:
    static constexpr float TRACK_HEIGHT = 2.0f; // m: the loop runs above the ground plane, clear of it
    static constexpr int LAPS = 3;

    void SetUp() override;
    // Hooks of SetUp: the start positions under the grid (none here), and what else the race actor carries
    // (nothing here), both before they start.
    virtual void AddStartPositions(Corvane::GameServices::Actor& /*oGrid*/) {}
    virtual void DressRace(Corvane::GameServices::Actor& /*oRaceActor*/) {}

    // The world position and the heading (a rotation about Z whose -Y axis points along the loop) at
    // fDistance metres along the loop from the line; negative distances lie behind the line.
    void PlaceOnLoop(float fDistance, Corvane::Math::Vector3& vPosition,
                     Corvane::Math::Quaternion& qHeading) const;
    // A gate facing along the loop at that distance, 12 m wide and 8 m high.
    RcPortalAction* AddGate(const char* szName, float fDistance, PortalType::Type eType,
                            PortalSide::Side eSide);
    // A local player's race vehicle at fDistance along the loop; the race is prepared again (every racer's
    // statistics reset for LAPS laps and three checkpoints) and the racers released (race time 0), each with
    // gravity off, so that the test alone moves it.
    RcVehicle* AddRacer(const char* szName, float fDistance);
    // Puts the vehicle's body there, facing along the loop (or against it with bBackwards); the physics step
    // of the next frame brings the actor along.
    void MoveTo(RcVehicle& oVehicle, float fDistance, bool bBackwards = false) const;
    // One frame of the race.
    void RunRaceFrame();

    float GetLapLength() const { return m_fLoopLength; }

    RcRace* m_pRace = nullptr;
    RcMultiPath* m_pMultiPath = nullptr;
    RcRacePath* m_pRacePath = nullptr;
    std::vector<RcPortalAction*> m_vGates; // the start line, then checkpoints 0, 1, 2
    std::vector<RcVehicleRaceStats*> m_vRacers;
    int m_iPreparedCheckpoints = -2; // what the race path's numbering answered
    int m_iFrame = 0;

private:
    void BuildLoop();
    void BuildRacePath();

    std::vector<Corvane::Math::Vector3> m_vLoop; // the points, world space
    std::vector<float> m_vDistances;             // of each point along the loop
    float m_fLoopLength = 0.0f;                  // closing chord included
};
