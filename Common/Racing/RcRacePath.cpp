#include "Common/Racing/RcRacePath.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcRacePath::RcRacePath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcRacePath::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcRacePath", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcRacePath::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(
            new Core::FieldMember<Core::EntityPropertyVector>("CheckPoints", &RcRacePath::m_oCheckPoints));
        pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("AiPaths", &RcRacePath::m_oAiPaths));
        pMap->Add(new Core::FieldMember<Core::EntityProperty>("Paths", &RcRacePath::m_oPaths));
        pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("Feinces", &RcRacePath::m_oFeinces));
        pMap->Add(new Core::FieldMember<Core::EntityProperty>("StartActors", &RcRacePath::m_oStartActors));
        pMap->Add(new Core::FieldMember<TextureResource>("Map", &RcRacePath::m_oMap));
        pMap->Add(new Core::FieldMember<Math::Vector2>("MapOffset", &RcRacePath::m_vMapOffset));
        pMap->Add(new Core::FieldMember<float>("MapAngularOffset", &RcRacePath::m_fMapAngularOffset));
    }
}

void RcRacePath::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
