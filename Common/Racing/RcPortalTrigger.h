#pragma once
// The trigger of a gate: answers whether a vehicle's move since its last frame passed through the
// gate's rectangle, and in which direction. On the gate actor, owned by it; tested by the engine's
// trigger machinery after the physics step.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/TriggerBase.h"

class RcPortalTrigger : public Corvane::GameServices::TriggerBase
{
public:
    RcPortalTrigger(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcPortalTrigger); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    Corvane::Core::GenericStringEnum m_oType; // PortalOrientation: how the gate's rectangle stands
    Corvane::Core::GenericStringEnum m_oSide; // PortalSide: the crossing directions reported; None: off
};
