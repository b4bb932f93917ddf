#pragma once
// The game's race path: the framework's RcRacePath, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/RcRacePath.h"

class GwRacePath : public RcRacePath
{
public:
    GwRacePath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwRacePath); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
