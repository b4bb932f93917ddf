#pragma once
// The front-end controller of the menu level: title screen, main menu and the menu screens.
// One per menu level, owned by its actor; runs in no frame slot; declares no properties.

#include "Corvane/GameServices/Component.h"

class GwMain : public Corvane::GameServices::Component
{
public:
    GwMain(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwMain); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
