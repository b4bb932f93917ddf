#pragma once
// The framework's HUD: the race rules reach the level's HUD through this class without knowing
// the game's own HUD. Owned by its actor; runs in no frame slot; declares no properties.

#include "Corvane/GameServices/Component.h"

class RcBaseHUD : public Corvane::GameServices::Component
{
public:
    RcBaseHUD(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcBaseHUD); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
