#include "Sources/GwPlayerController.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwPlayerController::GwPlayerController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcHumanController(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwPlayerController::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwPlayerController", RcHumanController::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void GwPlayerController::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwPlayerController::RegisterMyStaticMember()
{
    RcHumanController::RegisterMyStaticMember();
    BuildMemberMap();
}
