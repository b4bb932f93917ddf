#pragma once
// The game's level cube map: the framework's RcLevelCubeMap, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/RcLevelCubeMap.h"

class GwLevelCubeMap : public RcLevelCubeMap
{
public:
    GwLevelCubeMap(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwLevelCubeMap); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
