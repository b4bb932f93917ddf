/*
 * Turns the visible instances of one cull into leaf-card draw entries, each backed by a shader
 * record. Fill first decides whether the previous list still holds; otherwise it walks the trees,
 * then their instances, filtering by pass, level of detail and material. Records collect in
 * m_vRecords, which must outlive Fill because the entries are pointed at them at its end.
 */
#include "Common/SpeedTree/LeafCardRenderData.h"

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Common/SpeedTree/TreeRenderEntity.h"
#include "Corvane/Graphics/RenderContext.h"

using namespace Corvane;

namespace
{

constexpr int s_iLeafCardGroup = 3;
constexpr int s_iLeafCardKind = 2; // the cull's kind of leaf cards

} // namespace

void LeafCardRenderData::Fill(const Graphics::RenderContext& oContext, Graphics::RenderEntity& oEntity,
                              bool bReuse, std::uint32_t uView)
{
    const auto& oTreeEntity = static_cast<const TreeRenderEntity&>(oEntity);
    const ForestState& oForest = *oTreeEntity.GetForest();
    const std::uint32_t uPass = oTreeEntity.GetPassIndex();
    const float fShadowParam =
        (oTreeEntity.GetDepthOffset() ? 1.0f : 0.0f) * TreeRenderEntity::s_fZOffsetFactor;
    // Compared before the member is overwritten, since the records carry this value and a change
    // must force a rebuild. With the flag off the product is 0, so a changed factor alone keeps
    // the list.
    const bool bSameShadow = fShadowParam == m_fShadowParam;
    m_fShadowParam = fShadowParam;
    if (KeepsList(oTreeEntity, bReuse && bSameShadow))
    {
        return;
    }
    m_vRecords.clear();
    const SpeedTree::CCullResults* pResults = GetResults(oTreeEntity);
    if (!pResults)
    {
        return;
    }
    const std::vector<BaseTreeRecord>& vRecords = oForest.GetRecords();
    const SpeedTree::CList<SpeedTree::CTree*>& vTrees = oForest.GetKitForest().GetBaseTrees();
    const SpeedTree::CCore::SLodProfile& oProfile = oForest.GetOwner().GetLodProfile();
    const Math::Matrix44& oFacing =
        oContext.m_oTransforms.Get(Graphics::TransformMatrix::E_TYPE_CAMERA_FACING);
    // One index serves the kit trees, their records and the per-tree instance lists, so all three
    // must keep the same order.
    for (std::size_t i = 0; i < vTrees.size() && i < pResults->GetVisibleInstances().size(); ++i)
    {
        const BaseTreeRecord& oRecord = vRecords[i];
        const std::vector<BaseTreeRecord::LodEntry>& vLods = oRecord.m_avGroups[s_iLeafCardGroup];
        // Pass 2 needs cascaded and leaf shadows, pass 3 spot and leaf shadows: with spot on but
        // leaf off, pass 3 skips the tree.
        if ((uPass == 2 && !(oRecord.m_uCascadedShadows && oRecord.m_uLeafShadows)) ||
            (uPass == 3 && !(oRecord.m_uSpotShadows && oRecord.m_uLeafShadows)) || vLods.empty())
        {
            continue;
        }
        const SpeedTree::CWind& oWind = vTrees[i]->GetWind();
        const TreeSharedRegisters& oShared = AddShared(vTrees.size(), oContext.m_vCameraPosition, oWind);
        for (const SpeedTree::CCullResults::SInstance& oInstance : pResults->GetVisibleInstances()[i])
        {
            const int iLod = oInstance.m_aiLodIndices[s_iLeafCardKind];
            // With three levels, 0 to 2 pass, while -1 and 3 are skipped before they can index the
            // list.
            if (iLod < 0 || static_cast<std::size_t>(iLod) >= vLods.size() ||
                !vLods[static_cast<std::size_t>(iLod)].m_pGeometry)
            {
                continue;
            }
            const BaseTreeRecord::LodEntry& oLod = vLods[static_cast<std::size_t>(iLod)];
            const Graphics::Material* pMaterial =
                ListMaterial(oRecord, 1, oLod.m_uMaterialIndex, true, uView);
            // Skipping before emplace_back keeps records and entries in step, one to one.
            if (!pMaterial)
            {
                continue;
            }
            LeafCardShaderData& oData = m_vRecords.emplace_back();
            oData.m_pGeometry = oLod.m_pGeometry.Get();
            FillShared(oData, oShared, oProfile);
            FillInstance(oData, oInstance, oInstance.m_afLodValues[s_iLeafCardKind], oWind);
            oData.m_oCameraFacing = oFacing;
            oData.m_afShadowParams[0] = fShadowParam;
            AddGeometryEntry(oTreeEntity, pMaterial, oContext.m_vCameraPosition, oInstance, 1u,
                             *oLod.m_pGeometry);
        }
    }
    // Left until the loop is done, because emplace_back can move the records as the vector grows.
    PointEntries(m_vRecords);
}
