/*
 * Gives the garage truck its type record and exposes one field, the truck type, through the member
 * map. The base component registers first; if no map is attached, the field is left out and
 * registration simply ends.
 */
#include "Sources/GwTruckGarage.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Sources/GwMemberCreators.h"

using namespace Corvane;

GwTruckGarage::GwTruckGarage(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwTruckGarage::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwTruckGarage", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwTruckGarage::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    if (!pMap)
    {
        return;
    }
    pMap->Add(MakeTruckTypeMember(&GwTruckGarage::m_oTruckType));
}

void GwTruckGarage::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
