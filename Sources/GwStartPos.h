#pragma once
// The game's start position: the framework's RcStartPos, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/RcStartPos.h"

class GwStartPos : public RcStartPos
{
public:
    GwStartPos(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwStartPos); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
