/*
 * Finds and holds the cab nodes and paint materials of a truck's model, so that its wear can be
 * shown. Bind fills the material list that UpdateDamageShader later writes the damage ratio to, so
 * a new ratio shows only after that call.
 */
#include "Sources/TruckBody/TruckCabPart.h"

#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Truck/SetPaintDamage.h"
#include "Sources/Truck/TruckShaderNames.h"

using namespace Corvane;

void TruckCabPart::Reset()
{
    m_pOwner = nullptr;
    m_pCabNode = nullptr;
    m_pHiddenCabNode = nullptr;
    m_fDamageRatio = 0.0f;
    m_lMaterials.clear();
}

void TruckCabPart::UpdateDamageShader()
{
    SetPaintDamage(m_lMaterials, m_fDamageRatio);
}

int TruckCabPart::Bind(GwVehicle* pOwner, Graphics::GraphNode* pModelRoot, bool bRacer)
{
    // Resetting before the search means a model without the cab node leaves the part empty, not
    // holding the previous truck's pointers.
    Reset();
    Graphics::GraphNode* pCab = pModelRoot->Find(Core::StringId(bRacer ? "Cab" : "B_Cab"));
    if (!pCab)
    {
        return CV_E_FAILED;
    }
    m_pOwner = pOwner;
    m_pCabNode = pCab;
    if (!bRacer)
    {
        m_pHiddenCabNode = pModelRoot->Find(Core::StringId("A_Cab"));
        QelUtils::SetModelVisible(m_pHiddenCabNode, false);
    }
    MakeMeshMaterialsUnique(pCab, TruckShaderNames::s_oPaintMaskEffect, m_lMaterials, false, -1);
    MakeMeshMaterialsUnique(pModelRoot->Find(Core::StringId("Body")), TruckShaderNames::s_oPaintMaskEffect,
                            m_lMaterials, false, 1);
    return 0;
}
