#pragma once
// The game's resettable prop: the framework's RcRigidbodyElement, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/RcRigidbodyElement.h"

class GwRigidbodyElement : public RcRigidbodyElement
{
public:
    GwRigidbodyElement(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwRigidbodyElement); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
