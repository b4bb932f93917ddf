/*
 * Registers the set-up of a race as named properties, each bound directly to its field. The lists,
 * the single references, the image and the plain numbers differ only in the field type given to
 * the member.
 */
#include "Common/Racing/RcRacePath.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcRacePath::RcRacePath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcRacePath::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("CheckPoints", &RcRacePath::m_oCheckPoints));
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("AiPaths", &RcRacePath::m_oAiPaths));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Paths", &RcRacePath::m_oPaths));
    // The spelling is part of the property's name: changing it here alone would register the list
    // under another name.
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("Feinces", &RcRacePath::m_oFeinces));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("StartActors", &RcRacePath::m_oStartActors));
    pMap->Add(new Core::FieldMember<Graphics::TextureResource>("Map", &RcRacePath::m_oMap));
    pMap->Add(new Core::FieldMember<Math::Vector2>("MapOffset", &RcRacePath::m_vMapOffset));
    pMap->Add(new Core::FieldMember<float>("MapAngularOffset", &RcRacePath::m_fMapAngularOffset));
}
