#pragma once
// The physic wheel every wheel actor of a level carries: the wheel base with the ground ray, the
// suspension and the friction impulses (physics-step slots). On the wheel actor, a child of the vehicle
// actor; it declares no properties of its own.

#include "Common/Racing/RcPhysicWheel.h"

class RcGenericPhysicWheel : public RcPhysicWheel
{
public:
    RcGenericPhysicWheel(Corvane::GameServices::Actor& oOwner,
                         const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcGenericPhysicWheel); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
