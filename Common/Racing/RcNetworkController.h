#pragma once
// The controller of a vehicle that a remote peer drives: feeds the received throttle and steering to
// the vehicle (Manage slot). On the vehicle actor; it declares no properties.

#include "Common/Racing/RcController.h"

class RcNetworkController : public RcController
{
public:
    RcNetworkController(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcNetworkController); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
