#include "Common/Racing/RcPortalAction.h"

#include "Common/Racing/PortalType.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcPortalAction::RcPortalAction(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::TriggerAction(oOwner, oDesc), m_oType(PortalType(PortalType::START_LINE))
{
}

const Core::TYPE_INFO* RcPortalAction::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcPortalAction", GameServices::TriggerAction::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcPortalAction::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<Core::EntityProperty>("Race", &RcPortalAction::m_oRace));
        pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Type", &RcPortalAction::m_oType));
        pMap->Add(new Core::FieldMember<int>("ID", &RcPortalAction::m_iID));
    }
}

void RcPortalAction::RegisterMyStaticMember()
{
    GameServices::TriggerAction::RegisterMyStaticMember();
    BuildMemberMap();
}
