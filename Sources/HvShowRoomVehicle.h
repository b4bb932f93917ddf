#pragma once
// A car model presented in the showroom, with the collision capsule the orbit camera looks for.
// Owned by the car model's actor; runs in no frame slot; declares no properties.

#include "Corvane/GameServices/Component.h"

class HvShowRoomVehicle : public Corvane::GameServices::Component
{
public:
    HvShowRoomVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(HvShowRoomVehicle); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
