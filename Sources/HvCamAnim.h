#pragma once
// A camera animation of the showroom's camera tour. Owned by its actor; runs in the camera
// animation's frame slots; its editor properties are the camera animation's.

#include "Corvane/Qel/QelCamAnim.h"

class HvCamAnim : public Corvane::QelCamAnim
{
public:
    HvCamAnim(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(HvCamAnim); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
