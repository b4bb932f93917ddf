#pragma once
// Records a racer's lap as poses sampled at a fixed period and keeps the fastest lap for its ghost
// (Manage slot). On the racer's vehicle actor.

#include "Corvane/GameServices/Component.h"

class RcGhostRecord : public Corvane::GameServices::Component
{
public:
    RcGhostRecord(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcGhostRecord); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

    float m_fSamplingPeriod = 0.2f; // s between two recorded poses
};
