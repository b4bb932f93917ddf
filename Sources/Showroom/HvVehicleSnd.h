#pragma once
// The engine and driving sound of a showroom car: the vehicle sound with a switch for the K220
// engine's first layer. Owned by its car actor; runs in the vehicle sound's frame slots.

#include "Common/Racing/Sound/RcVehicleSnd.h"

class HvVehicleSnd : public RcVehicleSnd
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(HvVehicleSnd, RcVehicleSnd);

public:
    HvVehicleSnd(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    bool m_bK220Engine = false; // the first engine layer plays engine-sound entry 4
};
