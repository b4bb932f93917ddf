#pragma once
// The controller of a vehicle that a player on this machine drives: turns the player's input events
// into the vehicle's driving inputs (Manage slot). On the vehicle actor; it declares no properties.

#include "Common/Racing/RcController.h"

class RcHumanController : public RcController
{
public:
    RcHumanController(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcHumanController); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
