#pragma once
// The in-race HUD of a race level, for one or two local players. Owned by the race level's HUD
// actor; runs in no frame slot; its editor properties are its ancestors'.

#include "Common/Racing/RcBaseHUD.h"

class RcHUD : public RcBaseHUD
{
public:
    RcHUD(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcHUD); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
