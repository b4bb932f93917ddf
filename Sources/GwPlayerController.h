#pragma once
// The controller of a truck that a player on this machine drives: the human controller with the truck's
// boost, view toggles, screen effects and automatic respawns (Manage slot). On the truck actor; it
// declares no properties of its own.

#include "Common/Racing/RcHumanController.h"

class GwPlayerController : public RcHumanController
{
public:
    GwPlayerController(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwPlayerController); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
