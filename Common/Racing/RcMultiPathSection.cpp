/*
 * Registers the links that make a section a node of the path graph. Both directions are stored as
 * lists of entity references, so a section can have several predecessors where branches merge and
 * several successors where they fork.
 */
#include "Common/Racing/RcMultiPathSection.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcMultiPathSection::RcMultiPathSection(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcMultiPathSection::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("SectionsBefore",
                                                                &RcMultiPathSection::m_oSectionsBefore));
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("SectionsAfter",
                                                                &RcMultiPathSection::m_oSectionsAfter));
}
