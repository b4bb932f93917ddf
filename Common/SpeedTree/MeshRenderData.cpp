/*
 * Builds the draw list of the model trees' meshes for one view. Fill first asks KeepsList whether
 * the list at hand can stay; if not, it walks the culling results of the entity's forest and adds
 * a record, a world matrix and a render entry for each instance it accepts. The three grow in
 * step, and the pointers between them are set at the end, once the vectors have stopped growing.
 */
#include "Common/SpeedTree/MeshRenderData.h"

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/TreeRenderEntity.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Graphics/RenderContext.h"

#include <cmath>

using namespace Corvane;

namespace
{

// Turned about the vertical by the instance's quantised angle, scaled, then placed.
Math::Matrix34 InstanceWorld(const SpeedTree::CInstance& oInstance)
{
    const float fAngle = oInstance.GetRotationAngle();
    const float fScale = oInstance.GetScale();
    const float fCos = std::cos(fAngle) * fScale;
    const float fSin = std::sin(fAngle) * fScale;
    // A quarter turn (pi/2) at scale 2 gives the axes (0, 2, 0), (-2, 0, 0) and (0, 0, 2): x turns
    // towards y, and z stays upright.
    return Math::Matrix34(Math::Vector3(fCos, fSin, 0.0f), Math::Vector3(-fSin, fCos, 0.0f),
                          Math::Vector3(0.0f, 0.0f, fScale),
                          Math::Vector3(oInstance.GetPos().x, oInstance.GetPos().y, oInstance.GetPos().z));
}

// The mesh's first material; null for a mesh without one.
const Graphics::Material* MeshMaterial(const Graphics::Mesh& oMesh, std::uint32_t uView)
{
    const Graphics::Mesh::MaterialList& vMaterials = oMesh.GetMaterials(0);
    return vMaterials.empty() ? nullptr
                              : Graphics::MaterialManager::GetMaterialByView(vMaterials.front(), uView);
}

} // namespace

void MeshRenderData::Fill(const Graphics::RenderContext& oContext, Graphics::RenderEntity& oEntity,
                          bool bReuse, std::uint32_t uView)
{
    const auto& oTreeEntity = static_cast<const TreeRenderEntity&>(oEntity);
    if (KeepsList(oTreeEntity, bReuse))
    {
        return;
    }
    m_vRecords.clear();
    m_vWorlds.clear();
    const SpeedTree::CCullResults* pResults = GetResults(oTreeEntity);
    if (!pResults)
    {
        return;
    }
    const std::vector<BaseTreeRecord>& vRecords = oTreeEntity.GetForest()->GetRecords();
    // Records and visible lists share the base tree's index; the shorter of the two ends the walk.
    for (std::size_t i = 0; i < vRecords.size() && i < pResults->GetVisibleInstances().size(); ++i)
    {
        const auto* pMesh = dynamic_cast<const Graphics::Mesh*>(vRecords[i].m_pMeshNode.Get());
        if (!pMesh)
        {
            continue;
        }
        for (const SpeedTree::CCullResults::SInstance& oInstance : pResults->GetVisibleInstances()[i])
        {
            if (oInstance.m_aiLodIndices[0] < 0)
            {
                continue;
            }
            m_vWorlds.push_back(InstanceWorld(oInstance.m_oInstance));
            m_vRecords.emplace_back().m_pMesh = pMesh;
            Graphics::RenderInstance& oEntry = Alloc();
            oEntry.m_pMaterial = MeshMaterial(*pMesh, uView);
            oEntry.m_fSortKey = SortKey(oContext.m_vCameraPosition, oInstance.m_oInstance);
            oEntry.m_pEntity = &oEntity;
            oEntry.m_uPassMask = oTreeEntity.GetMask();
            oEntry.m_pfnDraw = &Graphics::DrawMesh;
        }
    }
    // Done after the loop above because push_back can move the vector's storage, which would leave
    // addresses taken earlier dangling.
    for (std::size_t i = 0; i < m_vRecords.size(); ++i)
    {
        m_vRecords[i].m_pWorld = &m_vWorlds[i];
    }
    PointEntries(m_vRecords);
}
