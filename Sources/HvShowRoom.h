#pragma once
// The showroom screen: tabs, panels and the presented car. One per showroom level, owned by its
// actor; runs in no frame slot; declares no properties.

#include "Corvane/GameServices/Component.h"

class HvShowRoom : public Corvane::GameServices::Component
{
public:
    HvShowRoom(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(HvShowRoom); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
