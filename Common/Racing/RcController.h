#pragma once
// The base of a vehicle's controllers: the components on the vehicle actor that write the vehicle's
// driving inputs every frame (Manage slot). Never created on its own; it declares no properties.

#include "Corvane/GameServices/Component.h"

class RcController : public Corvane::GameServices::Component
{
public:
    RcController(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcController); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
