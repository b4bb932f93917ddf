#include "Common/Racing/RcNetworkController.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcNetworkController::RcNetworkController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcNetworkController::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcNetworkController", RcController::GetStaticTypeInfo(), nullptr,
                                           0);
    return &s_oRecord;
}

void RcNetworkController::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcNetworkController::RegisterMyStaticMember()
{
    RcController::RegisterMyStaticMember();
    BuildMemberMap();
}
