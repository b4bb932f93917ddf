#include "Common/Racing/RcVirtualController.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcVirtualController::RcVirtualController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcVirtualController::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcVirtualController", RcController::GetStaticTypeInfo(), nullptr,
                                           0);
    return &s_oRecord;
}

void RcVirtualController::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcVirtualController::RegisterMyStaticMember()
{
    RcController::RegisterMyStaticMember();
    BuildMemberMap();
}
