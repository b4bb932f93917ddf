#pragma once
// The game's AI manager: the framework's RcAiMgr, under the class name the game's levels use. One per
// race level, owned by its actor; runs in Manage.

#include "Common/Racing/RcAiMgr.h"

class GwAiMgr : public RcAiMgr
{
public:
    GwAiMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwAiMgr); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
