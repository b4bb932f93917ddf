#include "Sources/HvCamModeMgr.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

HvCamModeMgr::HvCamModeMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcCameraModeMgr(oOwner, oDesc)
{
}

const Core::TYPE_INFO* HvCamModeMgr::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("HvCamModeMgr", RcCameraModeMgr::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void HvCamModeMgr::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void HvCamModeMgr::RegisterMyStaticMember()
{
    RcCameraModeMgr::RegisterMyStaticMember();
    BuildMemberMap();
}
