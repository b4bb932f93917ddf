#pragma once
// What the four kinds of tree render data share: each turns the kit's cull results of its entity's view
// (the entity's pass index: 0 and 1 the main views, 2 the cascaded shadow, 3 the spot shadow) into render-
// instance entries, base tree after base tree in the kit forest's order and, per tree, visible instance
// after visible instance, each entry sorted by its squared distance from the camera and drawn in the
// entity's passes. Owned by its TreeRenderEntity, filled by its preparation; main thread only.

#include "Common/SpeedTree/BaseTreeRecord.h"
#include "Common/SpeedTree/TreeShaderData.h"
#include "Corvane/Graphics/EntityRenderData.h"
#include "Corvane/Math/Vector3.h"
#include "Platform/SpeedTree/CCore.h"
#include "Platform/SpeedTree/CCullResults.h"
#include "Platform/SpeedTree/CWind.h"

#include <cstdint>
#include <vector>

class ForestState;
class TreeRenderEntity;

class TreeRenderData : public Corvane::Graphics::EntityRenderData
{
protected:
    using EntityRenderData::EntityRenderData;

    // The forest and cull results of the entity's view; null results (nothing to draw) while the forest is
    // not loaded.
    static const SpeedTree::CCullResults* GetResults(const TreeRenderEntity& oEntity);
    // The registers every entry of a tree with that wind has alike, kept until the next fill (room made
    // first for uTrees trees, so that what the entries point at stays put).
    const TreeSharedRegisters& AddShared(std::size_t uTrees, const Corvane::Math::Vector3& vCamera,
                                         const SpeedTree::CWind& oWind);
    // The registers every tree kind has: the shared ones and the manager's distances.
    static void FillShared(TreeShaderData& oData, const TreeSharedRegisters& oShared,
                           const SpeedTree::CCore::SLodProfile& oProfile);
    // The registers of one instance at a level of detail of that value.
    static void FillInstance(TreeGeomShaderData& oData, const SpeedTree::CCullResults::SInstance& oInstance,
                             float fLodValue, const SpeedTree::CWind& oWind);
    static float SortKey(const Corvane::Math::Vector3& vCamera, const SpeedTree::CInstance& oInstance);
    // The material of entry uIndex of material list iList (0 to 2), by view or not; null for an entry that
    // is null or missing, which a valid tree file never has (reported, and the piece is not drawn).
    static const Corvane::Graphics::Material* ListMaterial(const BaseTreeRecord& oRecord, int iList,
                                                           std::uint32_t uIndex, bool bByView,
                                                           std::uint32_t uView);
    // A new entry drawing the geometry through DrawRecordGeometry in the entity's passes, without the Z
    // pre-pass for an instance fading out.
    void AddGeometryEntry(const TreeRenderEntity& oEntity, const Corvane::Graphics::Material* pMaterial,
                          const Corvane::Math::Vector3& vCamera,
                          const SpeedTree::CCullResults::SInstance& oInstance, std::uint32_t uFlag,
                          const Corvane::Graphics::RenderableGeometry& oGeometry);
    // True when the list may stay as it was: reuse allowed and the view not culled since the last fill;
    // otherwise the list and the shared registers are emptied for a new fill.
    bool KeepsList(const TreeRenderEntity& oEntity, bool bReuse);
    // Points each entry at the record of its place, once the records no longer move.
    template <class Record> void PointEntries(const std::vector<Record>& vRecords)
    {
        for (std::size_t i = 0; i < vRecords.size(); ++i)
        {
            GetInstance(i).m_pData = &vRecords[i];
        }
    }

private:
    std::vector<TreeSharedRegisters> m_vShared;
    std::uint32_t m_uCullCount = 0; // the view's culls at the last fill
    bool m_bFilled = false;
};
