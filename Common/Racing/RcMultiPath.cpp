#include "Common/Racing/RcMultiPath.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcMultiPath::RcMultiPath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcMultiPath::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcMultiPath", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcMultiPath::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<Core::EntityProperty>("FirstSection", &RcMultiPath::m_oFirstSection));
        pMap->Add(new Core::FieldMember<bool>("ValuePath", &RcMultiPath::m_bValuePath));
        pMap->Add(new Core::FieldMember<bool>("DebugDraw", &RcMultiPath::m_bDebugDraw));
    }
}

void RcMultiPath::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
