#pragma once
// A car model presented in the showroom, with the collision capsule the orbit camera looks for.
// Owned by the car model's actor; runs in no frame slot; declares no properties.

#include "Corvane/GameServices/Component.h"

class HvShowRoomVehicle : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(HvShowRoomVehicle, Corvane::GameServices::Component);

public:
    HvShowRoomVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
