#include "Common/Racing/RcMultiPathSection.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcMultiPathSection::RcMultiPathSection(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcMultiPathSection::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcMultiPathSection", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcMultiPathSection::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("SectionsBefore",
                                                                    &RcMultiPathSection::m_oSectionsBefore));
        pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("SectionsAfter",
                                                                    &RcMultiPathSection::m_oSectionsAfter));
    }
}

void RcMultiPathSection::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
