#pragma once
// Marks a path actor as a fence that a race path switches on and off. Owned by its actor; no frame slot.

#include "Corvane/GameServices/Component.h"

class RcActorPath : public Corvane::GameServices::Component
{
public:
    RcActorPath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcActorPath); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
