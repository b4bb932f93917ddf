#include "Common/Racing/RcHUDShowroom.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcHUDShowroom::RcHUDShowroom(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcHUDShowroom::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcHUDShowroom", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcHUDShowroom::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    if (!pMap)
    {
        return;
    }
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("CamAnim", &RcHUDShowroom::m_oCamAnim));
}

void RcHUDShowroom::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
