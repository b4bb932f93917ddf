/*
 * Registers the gain and the distance range of the prop's collision sound as float properties,
 * each name bound directly to its field with no setter of this class in between.
 */
#include "Common/Racing/RcRigidbodyElement.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcRigidbodyElement::RcRigidbodyElement(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcRigidbodyElement::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(
        new Core::FieldMember<float>("Collision sound gain", &RcRigidbodyElement::m_fCollisionSoundGain));
    pMap->Add(new Core::FieldMember<float>("Sound min distance", &RcRigidbodyElement::m_fSoundMinDistance));
    pMap->Add(new Core::FieldMember<float>("Sound max distance", &RcRigidbodyElement::m_fSoundMaxDistance));
}
