#pragma once
// The controller of a vehicle that the computer drives: hands the computer driver's requests to the
// vehicle (Manage slot) while the vehicle's AI-driving flag is set. On the vehicle actor; no properties.

#include "Common/Racing/RcController.h"

class RcVirtualController : public RcController
{
public:
    RcVirtualController(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcVirtualController); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
