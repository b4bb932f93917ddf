/*
 * Registers the three fields that configure the progress path: the entity that starts the section
 * graph, and two switches that are both off unless a property turns them on.
 */
#include "Common/Racing/RcMultiPath.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcMultiPath::RcMultiPath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcMultiPath::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("FirstSection", &RcMultiPath::m_oFirstSection));
    pMap->Add(new Core::FieldMember<bool>("ValuePath", &RcMultiPath::m_bValuePath));
    pMap->Add(new Core::FieldMember<bool>("DebugDraw", &RcMultiPath::m_bDebugDraw));
}
