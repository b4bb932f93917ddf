/*
 * Supplies the steps from which tree draw lists are built: reusing or emptying a list, packing
 * shader registers, choosing materials and adding entries. KeepsList comes first, as it empties
 * the entries and m_vShared; then AddShared makes one block per tree, and FillShared ties each
 * record to its block by address. FillInstance and AddGeometryEntry add what differs from instance
 * to instance.
 */
#include "Common/SpeedTree/TreeRenderData.h"

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/TreeRenderEntity.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/RenderableGeometry.h"

using namespace Corvane;

const SpeedTree::CCullResults* TreeRenderData::GetResults(const TreeRenderEntity& oEntity)
{
    return oEntity.GetForest()->GetCullResults(static_cast<int>(oEntity.GetPassIndex()));
}

const TreeSharedRegisters& TreeRenderData::AddShared(std::size_t uTrees, const Math::Vector3& vCamera,
                                                     const SpeedTree::CWind& oWind)
{
    // Records keep the address of their block, so m_vShared must not reallocate. The first call
    // after a clear makes sure of room for uTrees blocks and later calls with the same number
    // change nothing; call at most uTrees times per list.
    m_vShared.reserve(uTrees);
    TreeSharedRegisters& oShared = m_vShared.emplace_back();
    const SpeedTree::CWind::SShaderTable& w = oWind.GetShaderTable();
    oShared.m_afC6 = {vCamera.x, vCamera.y, vCamera.z, 1.0f};
    // Twenty floats, five registers of four; w[11] to w[13] are left out here because FillInstance
    // puts them in m_afC35.
    oShared.m_afC30 = {w[0], w[1],  w[2],  0.0f,  w[3],  w[4], w[5],  w[6],  w[7],  w[8],
                       w[9], w[10], w[17], w[18], w[19], 0.0f, w[20], w[21], w[22], 0.0f};
    return oShared;
}

void TreeRenderData::FillShared(TreeShaderData& oData, const TreeSharedRegisters& oShared,
                                const SpeedTree::CCore::SLodProfile& oProfile)
{
    oData.m_pShared = &oShared;
    // Fills the first four floats; FillInstance fills the next four.
    oData.m_afC38[0] = oProfile.m_fHighDetail;
    oData.m_afC38[1] = oProfile.m_f3dEnd;
    oData.m_afC38[2] = oProfile.m_fBillboardStart;
    oData.m_afC38[3] = oProfile.m_fBillboardEnd;
}

void TreeRenderData::FillInstance(TreeGeomShaderData& oData,
                                  const SpeedTree::CCullResults::SInstance& oInstance, float fLodValue,
                                  const SpeedTree::CWind& oWind)
{
    const SpeedTree::CInstance& oKit = oInstance.m_oInstance;
    const SpeedTree::CWind::SShaderTable& w = oWind.GetShaderTable();
    oData.m_afC38[4] = oKit.GetSin();
    oData.m_afC38[5] = oKit.GetCos();
    oData.m_afC38[6] = -oKit.GetSin();
    oData.m_afC38[7] = 0.0f;
    oData.m_afC35 = {oKit.GetScale(), fLodValue, 0.0f, 0.0f, w[11], w[12], w[13], 0.0f};
    oData.m_afC37 = {oKit.GetPos().x, oKit.GetPos().y, oKit.GetPos().z, 0.0f};
}

float TreeRenderData::SortKey(const Math::Vector3& vCamera, const SpeedTree::CInstance& oInstance)
{
    const float fX = oInstance.GetPos().x - vCamera.x;
    const float fY = oInstance.GetPos().y - vCamera.y;
    const float fZ = oInstance.GetPos().z - vCamera.z;
    // The squared distance sorts like the distance itself and saves a root: an offset of (3, 4, 0)
    // gives 25, not 5.
    return fX * fX + fY * fY + fZ * fZ;
}

const Graphics::Material* TreeRenderData::ListMaterial(const BaseTreeRecord& oRecord, int iList,
                                                       std::uint32_t uIndex, bool bByView,
                                                       std::uint32_t uView)
{
    const std::vector<Graphics::MaterialManager::MaterialHolder>& vList =
        oRecord.m_avMaterials[static_cast<std::size_t>(iList)];
    const Graphics::MaterialManager::MaterialHolder* pHolder =
        uIndex < vList.size() && vList[uIndex] ? &vList[uIndex] : nullptr;
    if (!CV_TEST(pHolder))
    {
        return nullptr;
    }
    return bByView ? Graphics::MaterialManager::GetMaterialByView(*pHolder, uView)
                   : (*pHolder)->GetResource();
}

void TreeRenderData::AddGeometryEntry(const TreeRenderEntity& oEntity, const Graphics::Material* pMaterial,
                                      const Math::Vector3& vCamera,
                                      const SpeedTree::CCullResults::SInstance& oInstance,
                                      std::uint32_t uFlag, const Graphics::RenderableGeometry& oGeometry)
{
    Graphics::RenderInstance& oEntry = Alloc();
    oEntry.m_pMaterial = pMaterial;
    oEntry.m_fSortKey = SortKey(vCamera, oInstance.m_oInstance);
    oEntry.m_uFlag = uFlag;
    oEntry.m_pEntity = &oEntity;
    // A fade below 0 clears just the Z pre-pass bit; a fade of exactly 0 keeps the whole mask.
    oEntry.m_uPassMask = oInstance.m_fFade < 0.0f
                             ? oEntity.GetMask() & ~std::uint32_t(TreeRenderEntity::E_PASS_Z_PRE_PASS)
                             : oEntity.GetMask();
    oEntry.m_pfnDraw = &Graphics::DrawRecordGeometry;
    oEntry.m_pDeclaration = oGeometry.m_pVertices ? &oGeometry.m_pVertices->GetDeclaration() : nullptr;
}

bool TreeRenderData::KeepsList(const TreeRenderEntity& oEntity, bool bReuse)
{
    const std::uint32_t uCullCount =
        oEntity.GetForest()->GetCullCount(static_cast<int>(oEntity.GetPassIndex()));
    // m_bFilled matters on the first call, when the cull count could equal the member's starting
    // value by chance.
    if (bReuse && m_bFilled && uCullCount == m_uCullCount)
    {
        return true;
    }
    // Set before the caller has added anything, so a list that ends up empty can be kept next time
    // as well.
    m_bFilled = true;
    m_uCullCount = uCullCount;
    ClearInstances();
    m_vShared.clear();
    return false;
}
