#pragma once
// The engine and driving sound of a showroom car: the vehicle sound with a switch for the K220
// engine's first layer. Owned by its car actor; runs in the vehicle sound's frame slots.

#include "Common/Racing/RcVehicleSnd.h"

class HvVehicleSnd : public RcVehicleSnd
{
public:
    HvVehicleSnd(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(HvVehicleSnd); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    bool m_bK220Engine = false; // the first engine layer plays engine-sound entry 4
};
