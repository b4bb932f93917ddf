#pragma once
// A racer's laps, checkpoints, times, position and finish flags in the current race. One per race
// vehicle, on the vehicle's actor, owned by it; the race rules update it from their Manage.

#include "Corvane/GameServices/Component.h"

#include <cstdint>
#include <limits>

class RcVehicleRaceStats : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcVehicleRaceStats, Corvane::GameServices::Component);

public:
    RcVehicleRaceStats(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);

    // The best lap of a racer who has none.
    static constexpr std::int32_t s_iNoBestLap = std::numeric_limits<std::int32_t>::max();
    // m_uFlags: bits 0-3 are the network slots that reported the racer finished; this one marks it done.
    static constexpr std::uint8_t s_uFlagDone = 0x10;

    std::int32_t m_iRank = 0; // position in the last ranking, 0 for the leader
    bool m_bWrongWay = false; // the racer faces against the race path; kept by the race, read by the vehicle
    std::int32_t m_iRaceTime = -1;    // ms of the race clock; -1 until released, the finish time once done
    std::int32_t m_iBestLap = 599990; // ms; s_iNoBestLap once reset and until a lap counts
    std::uint8_t m_uFlags = 0;
    bool m_bFinished = false; // finished, or given an estimated result
};
