#include "Common/SpeedTree/BillboardRenderData.h"

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Common/SpeedTree/TreeRenderEntity.h"
#include "Corvane/Graphics/RenderContext.h"

#include <cmath>
#include <limits>

using namespace Corvane;

namespace
{

// The registers that turn the quads to the view: c39, then c40 to c44.
void FillView(BillboardShaderData& oData, const BaseTreeRecord::BillboardSet& oSet,
              const SpeedTree::CView& oView)
{
    const float fA = oView.GetCameraAzimuth();
    const float fSin = std::sin(fA);
    const float fCos = std::cos(fA);
    oData.m_afC38[4] = -fSin;
    oData.m_afC38[5] = fCos;
    oData.m_afC38[6] = fSin;
    oData.m_afC38[7] = 0.0f;
    oData.m_afC40 = {oSet.m_afShape[0],
                     oSet.m_afShape[1],
                     oSet.m_afShape[2],
                     oSet.m_afShape[3],
                     -fCos,
                     -fSin,
                     0.0f,
                     1.0f,
                     0.0f,
                     0.0f,
                     1.0f,
                     1.0f,
                     fSin,
                     -fCos,
                     0.0f,
                     0.0f,
                     oView.GetHorizontalFadeValue(),
                     oSet.m_fImageCount,
                     fA,
                     oView.GetCameraPitch()};
    oData.m_pImages = &oSet.m_vImages;
}

} // namespace

void BillboardRenderData::Fill(const Graphics::RenderContext& oContext, Graphics::RenderEntity& oEntity, bool,
                               std::uint32_t uView)
{
    const auto& oTreeEntity = static_cast<const TreeRenderEntity&>(oEntity);
    KeepsList(oTreeEntity, false);
    m_vRecords.clear();
    const std::uint32_t uPass = oTreeEntity.GetPassIndex();
    const SpeedTree::CCullResults* pResults = GetResults(oTreeEntity);
    if (!pResults || pResults->GetVisibleCells().empty() || uPass > 1)
    {
        return;
    }
    const ForestState& oForest = *oTreeEntity.GetForest();
    const std::vector<BaseTreeRecord>& vRecords = oForest.GetRecords();
    const SpeedTree::CList<SpeedTree::CTree*>& vTrees = oForest.GetKitForest().GetBaseTrees();
    const SpeedTree::CCore::SLodProfile& oProfile = oForest.GetOwner().GetLodProfile();
    const SpeedTree::CView& oView = oForest.GetView(static_cast<int>(uPass));
    for (std::size_t i = 0; i < vRecords.size() && i < vTrees.size(); ++i)
    {
        const BaseTreeRecord::BillboardSet& oSet = vRecords[i].m_oBillboards;
        const Graphics::RenderableGeometry* pGeometry = oSet.m_apGeometries[uPass].Get();
        if (!pGeometry || pGeometry->m_oDrawCommand.m_uCount == 0)
        {
            continue;
        }
        const Graphics::Material* pMaterial =
            ListMaterial(vRecords[i], 2, oSet.m_uMaterialIndex, true, uView);
        if (!pMaterial)
        {
            continue;
        }
        BillboardShaderData& oData = m_vRecords.emplace_back();
        oData.m_pGeometry = pGeometry;
        FillShared(oData, AddShared(vTrees.size(), oContext.m_vCameraPosition, vTrees[i]->GetWind()),
                   oProfile);
        FillView(oData, oSet, oView);
        Graphics::RenderInstance& oEntry = Alloc();
        oEntry.m_pMaterial = pMaterial;
        oEntry.m_fSortKey = std::numeric_limits<float>::infinity();
        oEntry.m_uFlag = 1;
        oEntry.m_pEntity = &oEntity;
        oEntry.m_uPassMask = oTreeEntity.GetMask();
        oEntry.m_pfnDraw = &Graphics::DrawRecordGeometry;
        oEntry.m_pDeclaration = oForest.GetDeclaration(SpeedTreeManager::E_DECLARATION_BILLBOARDS);
    }
    PointEntries(m_vRecords);
}
