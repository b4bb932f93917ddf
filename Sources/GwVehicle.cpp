#include "Sources/GwVehicle.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Sources/GwMemberCreators.h"

using namespace Corvane;

GwVehicle::GwVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicle(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwVehicle::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwVehicle", RcVehicle::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwVehicle::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    if (!pMap)
    {
        return;
    }
    pMap->Add(new Core::FieldMember<float>("Boost Acceleration", &GwVehicle::m_fBoostAcceleration));
    pMap->Add(MakeTruckTypeMember(&GwVehicle::m_eTruckType));
    pMap->Add(new Core::FieldMember<float>("Damage Factor", &GwVehicle::m_fDamageFactor));
    pMap->Add(new Core::FieldMember<float>("Boost Max Time", &GwVehicle::m_fBoostMaxTime));
}

void GwVehicle::RegisterMyStaticMember()
{
    RcVehicle::RegisterMyStaticMember();
    BuildMemberMap();
}
