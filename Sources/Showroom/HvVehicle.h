#pragma once
// The showroom car driven in the test drive: a vehicle that knows which car and generation it is.
// Owned by its car actor; runs in the vehicle's frame slots.

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Sources/Showroom/CarType.h"

class HvVehicle : public RcVehicle
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(HvVehicle, RcVehicle);

public:
    HvVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The configuration the car shows and the two model actors it takes its looks from; the race manager
    // writes them when it spawns the car (the second model actor is none for a computer car).
    int m_aiConfigChoices[3] = {};
    Corvane::GameServices::Actor* m_apModelActors[2] = {};

private:
    Corvane::Core::GenericStringEnum m_oCarType = CarType(CarType::CT_NEW_BRISA);
};
