#include "Common/Racing/RcHumanController.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcHumanController::RcHumanController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcHumanController::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcHumanController", RcController::GetStaticTypeInfo(), nullptr,
                                           0);
    return &s_oRecord;
}

void RcHumanController::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcHumanController::RegisterMyStaticMember()
{
    RcController::RegisterMyStaticMember();
    BuildMemberMap();
}
