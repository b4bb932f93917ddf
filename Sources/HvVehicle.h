#pragma once
// The showroom car driven in the test drive: a vehicle that knows which car and generation it is.
// Owned by its car actor; runs in the vehicle's frame slots.

#include "Common/Racing/RcVehicle.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Sources/CarType.h"

class HvVehicle : public RcVehicle
{
public:
    HvVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(HvVehicle); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    Corvane::Core::GenericStringEnum m_oCarType = CarType(CarType::CT_NEW_BRISA);
};
