/*
 * Builds a truck's parts, cab and paint materials from its actor's mesh in Start, then passes
 * later visibility, cab and bodywork changes on to the part display. Start has to run first,
 * because it fills the material list that ApplyPaint walks; before that, a complete paint would be
 * remembered but colour nothing. The part and cab codes are held by the display, while this class
 * keeps the model, the visible flag, the paint and the material pointers.
 */
#include "Sources/Garage/GwTruckGarage.h"

#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwMemberCreators.h"
#include "Sources/Truck/TruckShaderNames.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"

using namespace Corvane;

namespace
{

// An actor without a mesh is passed over silently, so SetVisible can hand over its children
// unchecked.
void SetMeshVisible(const GameServices::Actor& oActor, bool bVisible)
{
    if (const auto* pMesh = oActor.GetComponent<GameServices::Mesh>())
    {
        QelUtils::SetModelVisible(pMesh->GetNode(), bVisible);
    }
}

} // namespace

GwTruckGarage::GwTruckGarage(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void GwTruckGarage::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTruckTypeMember(&GwTruckGarage::m_oTruckType));
}

int GwTruckGarage::Start(Game::GameContext& oContext)
{
    // Cleared ahead of the editor test, so a restart in the editor also begins without the earlier
    // parts.
    m_oDisplay.Clear();
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    const auto* pMesh = GetOwner().GetComponent<GameServices::Mesh>();
    Graphics::GraphNode* pRoot = pMesh ? pMesh->GetNode() : nullptr;
    if (pRoot == nullptr)
    {
        return CV_E_FAILED;
    }
    m_lPaintMaterials.clear();
    // The copies have to exist before ApplyPaint below, which writes straight into the listed
    // materials; shared ones would recolour other trucks.
    MakeMeshMaterialsUnique(pRoot, TruckShaderNames::s_oPaintMaskEffect, m_lPaintMaterials, true, -1);
    if (const int iResult = m_oDisplay.Build(pRoot, m_oTruckType, TruckPartMeshes::s_iCodeA))
    {
        return iResult;
    }
    // Without a race manager Start still succeeds, and the truck keeps the colours its materials
    // came with.
    if (g_pGwRaceManager != nullptr)
    {
        ApplyPaint(&g_pGwRaceManager->GetRacerPaint(0));
    }
    return 0;
}

void GwTruckGarage::ApplyPaint(const TruckPaint* pPaint)
{
    // Rejected before m_oPaint is touched, so GetPaint keeps matching what the materials show.
    if (pPaint == nullptr || !pPaint->IsComplete())
    {
        return;
    }
    m_oPaint = *pPaint;
    for (Graphics::Material* pMaterial : m_lPaintMaterials)
    {
        Graphics::MaterialDefinition& oDefinition = pMaterial->GetDefinition();
        oDefinition.SetVector(TruckShaderNames::s_oColorParam, pPaint->m_vColorParam);
        pPaint->WriteMaterial(oDefinition);
    }
}

void GwTruckGarage::SetVisible(bool bVisible)
{
    m_bVisible = bVisible;
    SetMeshVisible(GetOwner(), bVisible);
    for (const auto& pChild : GetOwner().GetChildren())
    {
        SetMeshVisible(*pChild, bVisible);
    }
    m_oDisplay.SetVisible(bVisible);
}

int GwTruckGarage::GetCabCode() const
{
    return m_oDisplay.GetCabCode();
}

bool GwTruckGarage::IsOtherCabCode(int iCode) const
{
    return IsCabSwitchable() && m_oDisplay.IsOtherCabCode(iCode);
}

void GwTruckGarage::SetCabCode(int iCode)
{
    if (IsCabSwitchable())
    {
        m_oDisplay.SetCabCode(iCode);
    }
}

void GwTruckGarage::ApplyBodywork(const TruckUpgradeConfig& oSetup)
{
    for (int iElement = 0; iElement < TruckUpgradeConfig::s_iElementCount; ++iElement)
    {
        const TruckUpgradeData* pUpgrade = oSetup.GetUpgrade(iElement);
        // Only ranks 0 and 1 have a body variant; other ranks leave their parts as they are.
        if (pUpgrade == nullptr || pUpgrade->m_uCategory != TruckUpgradeData::s_uCategoryBodywork ||
            pUpgrade->m_uRank > 1)
        {
            continue;
        }
        const int iCode = pUpgrade->m_uRank == 0 ? TruckPartMeshes::s_iCodeA : TruckPartMeshes::s_iCodeB;
        for (const int iPosition : pUpgrade->m_aPositions)
        {
            // -1 ends the list early: positions 2, 5, -1 switch parts 2 and 5, and with only four
            // parts the 5 is skipped by the range test below. If two upgrades name the same part,
            // the later element wins.
            if (iPosition == -1)
            {
                break;
            }
            if (iPosition >= 0 && iPosition < m_oDisplay.GetPartCount())
            {
                m_oDisplay.SetPartCode(iPosition, iCode);
            }
        }
    }
}
