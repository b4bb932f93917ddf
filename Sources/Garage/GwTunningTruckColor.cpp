/*
 * Prepares the truck that the paint tool colours. Rebuild gives the model its own paint materials,
 * keeps them in a list for the tool, and then has the display build the chosen variant; the
 * visibility and cab calls go straight to that display.
 */
#include "Sources/Garage/GwTunningTruckColor.h"

#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Sources/Garage/PaintMeshType.h"
#include "Sources/Truck/TruckShaderNames.h"

using namespace Corvane;

GwTunningTruckColor::GwTunningTruckColor(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : TunningTruckPreview(oOwner, oDesc, PaintMeshType(PaintMeshType::TYPE_A))
{
}

void GwTunningTruckColor::AddMembers(Core::MemberMap* pMap)
{
    AddChoiceMembers(pMap);
}

int GwTunningTruckColor::Start(Game::GameContext& /*oContext*/)
{
    Rebuild();
    return 0;
}

int GwTunningTruckColor::Rebuild()
{
    const int iCode = GetBodyCode();
    m_oDisplay.Clear();
    Graphics::GraphNode* pRoot = GetModelRoot();
    if (pRoot == nullptr)
    {
        return 0;
    }
    // Emptied before the copies are collected, so the list does not mix materials of an earlier
    // build with those of the new one.
    m_lPaintMaterials.clear();
    MakeMeshMaterialsUnique(pRoot, TruckShaderNames::s_oPaintMaskEffect, m_lPaintMaterials, true, -1);
    return m_oDisplay.Build(pRoot, GetTruckType(), iCode);
}

void GwTunningTruckColor::SetVisible(bool bVisible)
{
    m_oDisplay.SetVisible(bVisible);
}

int GwTunningTruckColor::GetCabCode() const
{
    return m_oDisplay.GetCabCode();
}

bool GwTunningTruckColor::IsOtherCabCode(int iCode) const
{
    return m_oDisplay.IsOtherCabCode(iCode);
}

void GwTunningTruckColor::SetCabCode(int iCode)
{
    m_oDisplay.SetCabCode(iCode);
}
