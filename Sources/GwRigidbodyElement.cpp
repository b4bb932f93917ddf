/*
 * Gives the prop class its own type record, linked to the base class's record, and attaches a
 * member map to it without adding fields. Registration runs the base's step first, then this
 * class's own.
 */
#include "Sources/GwRigidbodyElement.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwRigidbodyElement::GwRigidbodyElement(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcRigidbodyElement(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwRigidbodyElement::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwRigidbodyElement", RcRigidbodyElement::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void GwRigidbodyElement::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwRigidbodyElement::RegisterMyStaticMember()
{
    RcRigidbodyElement::RegisterMyStaticMember();
    BuildMemberMap();
}
