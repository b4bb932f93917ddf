#pragma once
// The game's camera-mode manager: the chase mode of each camera is the truck chase camera. One per race
// level, on the camera actor, owned by it; runs as its base does.

#include "Common/Racing/RcCameraModeMgr.h"

class GwCamModeMgr : public RcCameraModeMgr
{
public:
    GwCamModeMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwCamModeMgr); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
