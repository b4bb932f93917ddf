#include "Common/Racing/RcController.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcController::RcController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcController::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcController", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcController::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcController::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
