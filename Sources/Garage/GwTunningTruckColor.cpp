#include "Sources/Garage/GwTunningTruckColor.h"

#include "Sources/Garage/PaintMeshType.h"

using namespace Corvane;

GwTunningTruckColor::GwTunningTruckColor(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : TunningTruckPreview(oOwner, oDesc, PaintMeshType(PaintMeshType::TYPE_A))
{
}

void GwTunningTruckColor::AddMembers(Core::MemberMap* pMap)
{
    AddChoiceMembers(pMap);
}

int GwTunningTruckColor::Rebuild()
{
    // The preview shows no truck (no body-part meshes, no cab): there is nothing to rebuild.
    return 0;
}
