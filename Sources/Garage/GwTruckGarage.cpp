#include "Sources/Garage/GwTruckGarage.h"

#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwMemberCreators.h"
#include "Sources/Truck/TruckShaderNames.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"

#include <utility>

using namespace Corvane;

namespace
{

void SetMeshVisible(const GameServices::Actor& oActor, bool bVisible)
{
    if (const auto* pMesh = oActor.GetComponent<GameServices::Mesh>())
    {
        QelUtils::SetModelVisible(pMesh->GetNode(), bVisible);
    }
}

// The models with an "A_Cab" and a "B_Cab"; the others have one "Cab" for both variants.
bool HasTwoCabs(int iModel)
{
    return iModel == TruckType::COE_2 || iModel == TruckType::COE_3;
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
    for (TruckPartMeshes& oPart : m_aParts)
    {
        oPart = TruckPartMeshes();
    }
    m_oCab = Cab();
    m_iPartCount = 0;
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
    MakeMeshMaterialsUnique(pRoot, TruckShaderNames::s_oPaintMaskEffect, m_lPaintMaterials, true, -1);
    std::uint32_t uCount = 0;
    const TruckBodyPartDef* pTable = GetTruckBodyPartTable(m_oTruckType, uCount);
    for (std::uint32_t uPart = 0; uPart < uCount && uPart < s_iPartSlots; ++uPart)
    {
        if (const int iResult = m_aParts[uPart].Build(pTable[uPart], pRoot, TruckPartMeshes::s_iCodeA))
        {
            return iResult;
        }
        m_iPartCount = static_cast<int>(uPart) + 1;
    }
    if (pTable != nullptr)
    {
        BuildCab(pRoot);
    }
    if (g_pGwRaceManager != nullptr)
    {
        ApplyPaint(&g_pGwRaceManager->GetRacerPaint(0));
    }
    return 0;
}

void GwTruckGarage::BuildCab(Graphics::GraphNode* pRoot)
{
    const bool bTwoCabs = HasTwoCabs(m_oTruckType);
    m_oCab.m_iVariantMask = bTwoCabs ? 49 : 1;
    m_oCab.m_iBodyCode = TruckPartMeshes::s_iCodeA;
    m_oCab.m_bVisible = true;
    m_oCab.m_pActive = pRoot->Find(Core::StringId(bTwoCabs ? "A_Cab" : "Cab"));
    m_oCab.m_pOther = bTwoCabs ? pRoot->Find(Core::StringId("B_Cab")) : nullptr;
    ShowCab();
}

void GwTruckGarage::ShowCab() const
{
    QelUtils::SetModelVisible(m_oCab.m_pActive, m_oCab.m_bVisible);
    QelUtils::SetModelVisible(m_oCab.m_pOther, false);
}

void GwTruckGarage::ApplyPaint(const TruckPaint* pPaint)
{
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
    for (int iPart = 0; iPart < m_iPartCount; ++iPart)
    {
        m_aParts[iPart].m_bVisible = bVisible;
        m_aParts[iPart].Refresh();
    }
    m_oCab.m_bVisible = bVisible;
    ShowCab();
}

int GwTruckGarage::GetCabCode() const
{
    return m_iPartCount > 0 ? m_aParts[0].m_iBodyCode : 0;
}

bool GwTruckGarage::IsOtherCabCode(int iCode) const
{
    if (!IsCabSwitchable())
    {
        return false;
    }
    const int iCurrent = GetCabCode();
    return (iCode == TruckPartMeshes::s_iCodeA && iCurrent == TruckPartMeshes::s_iCodeB) ||
           (iCode == TruckPartMeshes::s_iCodeB && iCurrent == TruckPartMeshes::s_iCodeA);
}

void GwTruckGarage::SetCabCode(int iCode)
{
    if (!IsCabSwitchable())
    {
        return;
    }
    for (int iPart = 0; iPart < m_iPartCount; ++iPart)
    {
        m_aParts[iPart].SetBodyCode(iCode);
    }
    if (iCode == m_oCab.m_iBodyCode)
    {
        return;
    }
    if (iCode == TruckPartMeshes::s_iCodeA || iCode == TruckPartMeshes::s_iCodeB)
    {
        if (m_oCab.m_iVariantMask == 49)
        {
            std::swap(m_oCab.m_pActive, m_oCab.m_pOther);
        }
        m_oCab.m_iBodyCode = iCode;
    }
    ShowCab();
}

void GwTruckGarage::ApplyBodywork(const TruckUpgradeConfig& oSetup)
{
    for (int iElement = 0; iElement < TruckUpgradeConfig::s_iElementCount; ++iElement)
    {
        const TruckUpgradeData* pUpgrade = oSetup.GetUpgrade(iElement);
        if (pUpgrade == nullptr || pUpgrade->m_uCategory != TruckUpgradeData::s_uCategoryBodywork ||
            pUpgrade->m_uRank > 1)
        {
            continue;
        }
        const int iCode = pUpgrade->m_uRank == 0 ? TruckPartMeshes::s_iCodeA : TruckPartMeshes::s_iCodeB;
        for (const int iPosition : pUpgrade->m_aPositions)
        {
            if (iPosition == -1)
            {
                break;
            }
            if (iPosition >= 0 && iPosition < m_iPartCount)
            {
                m_aParts[iPosition].SetBodyCode(iCode);
            }
        }
    }
}
