#include "Common/Racing/RcPortalTrigger.h"

#include "Common/Racing/PortalOrientation.h"
#include "Common/Racing/PortalSide.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcPortalTrigger::RcPortalTrigger(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::TriggerBase(oOwner, oDesc), m_oType(PortalOrientation(PortalOrientation::VERTICAL)),
      m_oSide(PortalSide(PortalSide::NONE))
{
}

const Core::TYPE_INFO* RcPortalTrigger::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcPortalTrigger", GameServices::TriggerBase::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcPortalTrigger::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Type", &RcPortalTrigger::m_oType));
        pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Side", &RcPortalTrigger::m_oSide));
    }
}

void RcPortalTrigger::RegisterMyStaticMember()
{
    GameServices::TriggerBase::RegisterMyStaticMember();
    BuildMemberMap();
}
