#include "Common/Racing/RcRigidbodyElement.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcRigidbodyElement::RcRigidbodyElement(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcRigidbodyElement::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcRigidbodyElement", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcRigidbodyElement::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(
            new Core::FieldMember<float>("Collision sound gain", &RcRigidbodyElement::m_fCollisionSoundGain));
        pMap->Add(
            new Core::FieldMember<float>("Sound min distance", &RcRigidbodyElement::m_fSoundMinDistance));
        pMap->Add(
            new Core::FieldMember<float>("Sound max distance", &RcRigidbodyElement::m_fSoundMaxDistance));
    }
}

void RcRigidbodyElement::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
