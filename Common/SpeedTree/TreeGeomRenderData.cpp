/*
 * Turns the cull's visible instances for one view into draw entries for the geometry groups. When
 * KeepsList says the old list no longer holds, Fill walks the base trees, their instances and the
 * groups, and adds one shader record and one entry for each group it can draw. Records and entries
 * grow in step, and PointEntries joins them last.
 */
#include "Common/SpeedTree/TreeGeomRenderData.h"

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Common/SpeedTree/TreeRenderEntity.h"
#include "Corvane/Graphics/RenderContext.h"

using namespace Corvane;

namespace
{

// The groups in the order they are drawn, with the cull's kind of each (its place in the LOD indices).
struct GroupOrder
{
    int iGroup;
    int iKind;
};
// The pair {2, 3} ties the third group to slot 3 of both the LOD indices and the LOD values; slot
// 2 is not read here.
constexpr GroupOrder s_aGroups[] = {{0, 0}, {2, 3}, {1, 1}};

} // namespace

void TreeGeomRenderData::Fill(const Graphics::RenderContext& oContext, Graphics::RenderEntity& oEntity,
                              bool bReuse, std::uint32_t uView)
{
    const auto& oTreeEntity = static_cast<const TreeRenderEntity&>(oEntity);
    const ForestState& oForest = *oTreeEntity.GetForest();
    const std::uint32_t uPass = oTreeEntity.GetPassIndex();
    // Must come before m_vRecords is cleared, because the entries of a kept list still use those
    // records.
    if (KeepsList(oTreeEntity, bReuse))
    {
        return;
    }
    m_vRecords.clear();
    const SpeedTree::CCullResults* pResults = GetResults(oTreeEntity);
    if (!pResults)
    {
        return;
    }
    const bool bShadow = uPass >= 2;
    const std::vector<BaseTreeRecord>& vRecords = oForest.GetRecords();
    const SpeedTree::CList<SpeedTree::CTree*>& vTrees = oForest.GetKitForest().GetBaseTrees();
    const SpeedTree::CCore::SLodProfile& oProfile = oForest.GetOwner().GetLodProfile();
    for (std::size_t i = 0; i < vTrees.size() && i < pResults->GetVisibleInstances().size(); ++i)
    {
        const BaseTreeRecord& oRecord = vRecords[i];
        if ((uPass == 2 && !oRecord.m_uCascadedShadows) || (uPass == 3 && !oRecord.m_uSpotShadows))
        {
            continue;
        }
        const SpeedTree::CWind& oWind = vTrees[i]->GetWind();
        // Made once per tree and shared by its instances; passing the full tree count lets
        // AddShared reserve enough, so this reference stays good.
        const TreeSharedRegisters& oShared = AddShared(vTrees.size(), oContext.m_vCameraPosition, oWind);
        for (const SpeedTree::CCullResults::SInstance& oInstance : pResults->GetVisibleInstances()[i])
        {
            for (const GroupOrder& oGroup : s_aGroups)
            {
                const int iLod = oInstance.m_aiLodIndices[static_cast<std::size_t>(oGroup.iKind)];
                const std::vector<BaseTreeRecord::LodEntry>& vLods =
                    oRecord.m_avGroups[static_cast<std::size_t>(oGroup.iGroup)];
                // A level below 0 or past the list skips the group, as does one read without
                // indices, whose geometry is null.
                if (iLod < 0 || static_cast<std::size_t>(iLod) >= vLods.size() ||
                    !vLods[static_cast<std::size_t>(iLod)].m_pGeometry ||
                    (bShadow && oGroup.iGroup == 2 && !oRecord.m_uLeafShadows))
                {
                    continue;
                }
                const BaseTreeRecord::LodEntry& oLod = vLods[static_cast<std::size_t>(iLod)];
                const Graphics::Material* pMaterial =
                    ListMaterial(oRecord, BaseTreeRecord::GetGroupMaterialList(oGroup.iGroup),
                                 oLod.m_uMaterialIndex, oGroup.iGroup == 0, uView);
                if (!pMaterial)
                {
                    continue;
                }
                // Taken only after the tests above have passed, so a skipped group leaves no
                // record without an entry.
                TreeGeomShaderData& oData = m_vRecords.emplace_back();
                oData.m_pGeometry = oLod.m_pGeometry.Get();
                FillShared(oData, oShared, oProfile);
                FillInstance(oData, oInstance,
                             oInstance.m_afLodValues[static_cast<std::size_t>(oGroup.iKind)], oWind);
                AddGeometryEntry(oTreeEntity, pMaterial, oContext.m_vCameraPosition, oInstance,
                                 oGroup.iGroup == 0 ? 0u : 1u, *oLod.m_pGeometry);
            }
        }
    }
    // Done after the loops, since m_vRecords may move its records while it grows.
    PointEntries(m_vRecords);
}
