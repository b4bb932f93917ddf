#include "Sources/GwCamModeMgr.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwCamModeMgr::GwCamModeMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcCameraModeMgr(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwCamModeMgr::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwCamModeMgr", RcCameraModeMgr::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwCamModeMgr::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwCamModeMgr::RegisterMyStaticMember()
{
    RcCameraModeMgr::RegisterMyStaticMember();
    BuildMemberMap();
}
