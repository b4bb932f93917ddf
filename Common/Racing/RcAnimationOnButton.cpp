/*
 * Describes the button-driven animation component to the type system: one type record, and a
 * property map with speed, direction flipping and button use. Registration runs the base class
 * first, then attaches the map to the record.
 */
#include "Common/Racing/RcAnimationOnButton.h"

#include "Common/Racing/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcAnimationOnButton::RcAnimationOnButton(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcAnimationOnButton::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcAnimationOnButton", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcAnimationOnButton::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    // Without a map to fill there is nothing to register, and the properties are simply not added.
    if (!pMap)
    {
        return;
    }
    pMap->Add(MakeSpeedMember(&RcAnimationOnButton::m_fSpeed));
    pMap->Add(new Core::FieldMember<bool>("Reverse", &RcAnimationOnButton::m_bReverse));
    pMap->Add(new Core::FieldMember<bool>("UseButton", &RcAnimationOnButton::m_bUseButton));
}

void RcAnimationOnButton::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
