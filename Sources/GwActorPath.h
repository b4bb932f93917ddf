#pragma once
// The game's fence path marker: the framework's RcActorPath, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/RcActorPath.h"

class GwActorPath : public RcActorPath
{
public:
    GwActorPath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwActorPath); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
