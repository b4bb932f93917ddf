#pragma once
// One truck model shown in the menu garage; the garage switches it on and off and paints it.
// Owned by its actor under a garage slot holder; runs in no frame slot.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Sources/TruckType.h"

class GwTruckGarage : public Corvane::GameServices::Component
{
public:
    GwTruckGarage(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwTruckGarage); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    Corvane::Core::GenericStringEnum m_oTruckType = TruckType(TruckType::COE_1); // the model shown
};
