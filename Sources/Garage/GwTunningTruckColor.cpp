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
    // No truck display (body-part meshes, cab) is attached to the component yet: nothing to rebuild.
    return 0;
}
