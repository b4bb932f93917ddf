#pragma once
// Marks an actor as a start grid: its children carry the start positions. Owned by its actor; no frame
// slot.

#include "Corvane/GameServices/Component.h"

class RcStartRace : public Corvane::GameServices::Component
{
public:
    RcStartRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcStartRace); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
