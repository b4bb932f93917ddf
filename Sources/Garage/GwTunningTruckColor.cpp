#include "Sources/Garage/GwTunningTruckColor.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

GwTunningTruckColor::GwTunningTruckColor(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void GwTunningTruckColor::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>(
        "TruckType", &GwTunningTruckColor::GetTruckType, &GwTunningTruckColor::SetTruckType));
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("MeshType", &GwTunningTruckColor::GetMeshType,
                                                               &GwTunningTruckColor::SetMeshType));
}

void GwTunningTruckColor::SetTruckType(const Core::GenericStringEnum& oTruckType)
{
    m_oTruckType = oTruckType;
    Rebuild();
}

void GwTunningTruckColor::SetMeshType(const Core::GenericStringEnum& oMeshType)
{
    m_oMeshType = oMeshType;
    Rebuild();
}

int GwTunningTruckColor::Rebuild()
{
    // No truck display (body-part meshes, cab) is attached to the component yet: nothing to rebuild.
    return 0;
}
