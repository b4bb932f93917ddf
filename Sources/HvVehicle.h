#pragma once
// The showroom car driven in the test drive: a vehicle that knows which car and generation it is.
// Owned by its car actor; runs in the vehicle's frame slots.

#include "Common/Racing/RcVehicle.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Sources/CarType.h"

class HvVehicle : public RcVehicle
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(HvVehicle, RcVehicle);

public:
    HvVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::GenericStringEnum m_oCarType = CarType(CarType::CT_NEW_BRISA);
};
