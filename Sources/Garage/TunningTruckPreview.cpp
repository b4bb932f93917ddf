#include "Sources/Garage/TunningTruckPreview.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Sources/Truck/TruckType.h"

using namespace Corvane;

TunningTruckPreview::TunningTruckPreview(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc,
                                         const Core::GenericStringEnum& oMeshType)
    : Component(oOwner, oDesc), m_oTruckType(TruckType(TruckType::COE_1)), m_oMeshType(oMeshType)
{
}

void TunningTruckPreview::AddChoiceMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>(
        "TruckType", &TunningTruckPreview::GetTruckType, &TunningTruckPreview::SetTruckType));
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("MeshType", &TunningTruckPreview::GetMeshType,
                                                               &TunningTruckPreview::SetMeshType));
}

void TunningTruckPreview::SetTruckType(const Core::GenericStringEnum& oTruckType)
{
    m_oTruckType = oTruckType;
    Rebuild();
}

void TunningTruckPreview::SetMeshType(const Core::GenericStringEnum& oMeshType)
{
    m_oMeshType = oMeshType;
    Rebuild();
}
