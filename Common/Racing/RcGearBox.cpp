/*
 * Builds the type record and the member map in hand-written functions. Registration handles the
 * base class first, then attaches a map to which no members are added.
 */
#include "Common/Racing/RcGearBox.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcGearBox::RcGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcGearBox::GetStaticTypeInfo()
{
    // The local static is built on the first call, and later calls return the same address.
    static const Core::TYPE_INFO s_oRecord("RcGearBox", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcGearBox::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcGearBox::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
