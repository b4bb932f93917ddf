#pragma once
// The championship screens of the menu level. One per menu level, owned by its actor; runs in no
// frame slot; declares no properties.

#include "Corvane/GameServices/Component.h"

class GwChampionshipInterface : public Corvane::GameServices::Component
{
public:
    GwChampionshipInterface(Corvane::GameServices::Actor& oOwner,
                            const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwChampionshipInterface); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
