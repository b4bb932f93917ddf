#include "Common/Racing/RcGenericPhysicWheel.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcGenericPhysicWheel::RcGenericPhysicWheel(GameServices::Actor& oOwner,
                                           const GameServices::CreationDesc& oDesc)
    : RcPhysicWheel(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcGenericPhysicWheel::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcGenericPhysicWheel", RcPhysicWheel::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcGenericPhysicWheel::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcGenericPhysicWheel::RegisterMyStaticMember()
{
    RcPhysicWheel::RegisterMyStaticMember();
    BuildMemberMap();
}
