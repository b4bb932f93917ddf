#pragma once
// A racer's laps, checkpoints, times, position and finish flags in the current race. One per race
// vehicle, on the vehicle's actor, owned by it; the race rules update it from their Manage.

#include "Corvane/GameServices/Component.h"

class RcVehicleRaceStats : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcVehicleRaceStats, Corvane::GameServices::Component);

public:
    RcVehicleRaceStats(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);

    bool m_bWrongWay = false; // the racer faces against the race path; kept by the race, read by the vehicle
};
