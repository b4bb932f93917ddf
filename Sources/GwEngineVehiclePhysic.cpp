#include "Sources/GwEngineVehiclePhysic.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwEngineVehiclePhysic::GwEngineVehiclePhysic(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : RcEngineVehiclePhysic(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwEngineVehiclePhysic::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwEngineVehiclePhysic",
                                           RcEngineVehiclePhysic::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwEngineVehiclePhysic::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(Core::MakeGenericMember<float>("Max incline of truck (wall ride)",
                                                 &GwEngineVehiclePhysic::GetMaxIncline,
                                                 &GwEngineVehiclePhysic::SetMaxIncline));
    }
}

void GwEngineVehiclePhysic::RegisterMyStaticMember()
{
    RcEngineVehiclePhysic::RegisterMyStaticMember();
    BuildMemberMap();
}
