#pragma once
// The camera-mode manager of the showroom's test drive. Owned by its actor; runs in the camera
// manager's frame slots; its editor properties are its ancestors'.

#include "Common/Racing/RcCameraModeMgr.h"

class HvCamModeMgr : public RcCameraModeMgr
{
public:
    HvCamModeMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(HvCamModeMgr); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
