/*
 * Ties one kind of tree geometry to one pass index. Init makes the render data that fits the kind,
 * and PrepareForView then runs per view and either empties that data or asks it for a fill. Init
 * has to come first, because without render data PrepareForView has nothing to draw and answers
 * false.
 */
#include "Common/SpeedTree/TreeRenderEntity.h"

#include "Common/SpeedTree/BillboardRenderData.h"
#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/LeafCardRenderData.h"
#include "Common/SpeedTree/MeshRenderData.h"
#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Common/SpeedTree/TreeGeomRenderData.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/StringId.h"

using namespace Corvane;

namespace
{

std::unique_ptr<Graphics::EntityRenderData> MakeRenderData(TreeRenderEntity::Kind eKind)
{
    switch (eKind)
    {
    case TreeRenderEntity::E_KIND_MESH:
        return std::make_unique<MeshRenderData>();
    case TreeRenderEntity::E_KIND_TREE_GEOMETRY:
        return std::make_unique<TreeGeomRenderData>();
    case TreeRenderEntity::E_KIND_LEAF_CARDS:
        return std::make_unique<LeafCardRenderData>();
    case TreeRenderEntity::E_KIND_BILLBOARDS:
        return std::make_unique<BillboardRenderData>();
    }
    return nullptr;
}

} // namespace

float TreeRenderEntity::s_fZOffsetFactor = 1.4f;

int TreeRenderEntity::Init(ForestState* pForest, Kind eKind, std::uint32_t uMask, const char* szName,
                           std::uint32_t uPassIndex)
{
    // The menu entry points at a static shared by all tree entities, so the first Init adds it and
    // later ones find it there.
    if (!Core::MenuDebug::Find("Graphic/SpeedTree/Z offset factor"))
    {
        Core::MenuDebug::OpenDirectory("Graphic");
        Core::MenuDebug::OpenDirectory("SpeedTree");
        Core::MenuDebug::AddFloat("Z offset factor", &s_fZOffsetFactor, -10.0f, 10.0f, 0.1f);
        Core::MenuDebug::CloseDirectory();
        Core::MenuDebug::CloseDirectory();
    }
    m_pForest = pForest;
    m_eKind = eKind;
    m_pRenderData = MakeRenderData(eKind);
    m_uMask = uMask;
    m_uPassIndex = uPassIndex;
    SetName(Core::StringId(szName));
    SetBoundingSphere(Math::Vector3(), 100000.0f);
    return 0;
}

bool TreeRenderEntity::PrepareForView(const Graphics::RenderContext& oContext, std::uint32_t uStamp1,
                                      std::uint32_t uStamp2, std::uint32_t uView, bool bDepthOffset)
{
    // Stored ahead of the early returns, so GetDepthOffset is up to date even when nothing is
    // drawn.
    m_bDepthOffset = bDepthOffset;
    if (!m_pRenderData)
    {
        return false;
    }
    // An entity of index 1 is skipped for view 0, while the shadow indices 2 and 3 pass whatever
    // uView is. Emptying the list keeps entries of an earlier fill from lingering.
    if (!m_pForest->GetOwner().IsEnabled() || (m_uPassIndex < 2 && m_uPassIndex != uView))
    {
        m_pRenderData->ClearInstances();
        return false;
    }
    const bool bReuse = uStamp1 == GetStamp1() && uStamp2 == GetStamp2();
    m_pRenderData->RequestFill(oContext, *this, bReuse, uView);
    return true;
}
