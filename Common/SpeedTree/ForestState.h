#pragma once
// One forest of the tree manager: the kit forest with its registered trees and instances, the program's
// record of each base tree, and the twelve render entities through which the engine's passes draw it. The
// manager makes its forests in Create and keeps them until Destroy. Its life: Init (the entities, the kit
// forest's cells) -> LoadForest (base trees from the level's description, the population, the entities
// linked under the level's node, the wind) -> each frame the wind and the frame's end -> Unload -> the next
// LoadForest. Main thread only.
//
// LoadForest, entry by entry of the description in the order of its paths:
//   1. the extension, upper-cased, chooses the kind: ".CST" a tree file (CreateTreeFromFile), ".CSI" an
//      engine model (its first mesh drawn per instance), anything else (".SRT" among them) no tree;
//   2. LoadBaseTree makes the kit tree, gives it the manager's level-of-detail profile and registers it; an
//      entry whose tree is refused is skipped, its record reused by the next;
//   3. the instances go into the kit's list for the tree, the places of those without collision into the
//      record, the options into the record, the ambient colour into the tree file's materials;
// then the kit forest takes the whole population, its cells' bounds are worked out, each base tree gets its
// billboard geometry, the entities are linked and the wind starts at time 0.
//
// Billboards: each base tree with billboards has one vertex buffer of s_uPlannedCells slots, a slot holding
// the billboards of one cell (at most m_uInstancesPerCell of its instances: every density interval-th), and
// an index buffer per main view over the slots of the cells that view sees. A cell takes a free slot of
// the kit forest when it comes into view 0 or 1 and gives it back when it leaves (unless a view culled it
// in this frame); its vertices are written when it comes into view and once more in the next frame.

#include "Common/SpeedTree/BaseTreeRecord.h"
#include "Common/SpeedTree/TreeRenderEntity.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/ForestDescription.h"
#include "Corvane/Graphics/VertexDeclaration.h"
#include "Corvane/Math/Matrix44.h"
#include "Corvane/Math/Vector3.h"
#include "Platform/SpeedTree/CCullResults.h"
#include "Platform/SpeedTree/CForest.h"
#include "Platform/SpeedTree/CTree.h"
#include "Platform/SpeedTree/CView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Corvane::Physics
{
struct ShapeDesc;
}

class SpeedTreeManager;

class ForestState
{
public:
    // The render entities in the order of the pass table.
    enum Entity
    {
        E_ENTITY_MESH_MAIN_0,
        E_ENTITY_MESH_MAIN_1,
        E_ENTITY_TREE_GEOMETRY_MAIN_0,
        E_ENTITY_TREE_GEOMETRY_MAIN_1,
        E_ENTITY_TREE_GEOMETRY_CASCADED,
        E_ENTITY_TREE_GEOMETRY_SPOT,
        E_ENTITY_LEAF_CARDS_MAIN_0,
        E_ENTITY_LEAF_CARDS_MAIN_1,
        E_ENTITY_LEAF_CARDS_CASCADED,
        E_ENTITY_LEAF_CARDS_SPOT,
        E_ENTITY_BILLBOARDS_MAIN_0,
        E_ENTITY_BILLBOARDS_MAIN_1,
        E_ENTITY_COUNT
    };
    static constexpr int s_iViewCount = 4;
    // The kit forest is prepared for this many cells, each of this side (the program's units).
    static constexpr std::size_t s_uPlannedCells = 100;
    static constexpr float s_fCellSize = 1200.0f;

    ForestState();
    // Unloads first.
    ~ForestState();
    ForestState(const ForestState&) = delete;
    ForestState& operator=(const ForestState&) = delete;

    // Takes the manager's declarations, reads the Z pre-pass option (the boolean "SpeedTree" of the Lua
    // table "Engine.Renderer.ZPrePass", on when absent), makes the entities and prepares the kit forest. 0.
    int Init(SpeedTreeManager& oManager);
    // The forest without its population, base trees, records and wind reference, its entities unlinked.
    void Unload();
    // 0; 0x10000 when the kit refuses the population (the forest then stays not loaded).
    int LoadForest(const Corvane::Graphics::ForestDescription& oDescription);
    // The base tree whose kit tree's file name is the name, byte for byte; -1 when there is none.
    int FindBaseTree(const char* szName) const;
    // 0; 0x10000 for an index that names no base tree or instances the kit refuses. Instances added get
    // collision capsules whatever their flag.
    int AddTreeInstances(std::uint32_t uBaseTree,
                         const std::vector<Corvane::Graphics::TreeInstanceDesc>& vInstances);
    int RemoveTreeInstances(std::uint32_t uBaseTree,
                            const std::vector<Corvane::Graphics::TreeInstanceDesc>& vInstances);
    int MoveTreeInstance(std::uint32_t uBaseTree, const Corvane::Graphics::TreeInstanceDesc& oOld,
                         const Corvane::Graphics::TreeInstanceDesc& oNew);
    // The capsules of every instance whose place is not one of its record's no-collision places (world,
    // with the manager's collision material and the tag).
    void GetCollisionShapes(std::vector<Corvane::Physics::ShapeDesc>& vShapes, std::uint32_t uTag) const;
    // The wind at fTime (s since the forest loaded), then the frame's end.
    void AdvanceWind(float fTime);
    // The kit forest's global wind, passed on to its trees' winds.
    void SetWindIntensity(float fIntensity) { m_oForest.SetGlobalWindStrength(fIntensity); }
    void SetWindDirection(const SpeedTree::Vec3& vDirection) { m_oForest.SetGlobalWindDirection(vDirection); }
    // The kit forest's frame counter on by one, its frame's flags cleared.
    void EndFrame();
    // A base tree's billboard buffers, made when its forest loads: 0; 0x10000 when a buffer cannot be made.
    // A tree without billboards, drawn without them, or whose cells would hold none (its most instances in
    // a cell fewer than the density interval, or an interval of 0) gets the no-billboards flag and no
    // buffers. A slot holds at most as many instances as keep the buffer within s_uBillboardVertexLimit
    // vertices; a tree that has more in a cell has the rest left out, said once on stderr.
    int BuildBillboardGeometry(BaseTreeRecord::BillboardSet& oSet, const SpeedTree::CTree& oTree);
    // After the views were culled: slots for the cells that came into views 0 and 1 and back from those
    // that left, their vertices written, the index buffers of a view whose cells changed rebuilt, the cells
    // filled in the frame before filled again. Nothing while the forest is not loaded.
    void UpdateBillboards();
    static constexpr std::uint32_t s_uBillboardVertexLimit = 65536; // what 16-bit indices reach
    static constexpr std::uint32_t s_uBillboardVertexSize = 20;     // bytes: position, code, scale

    // Sets kit view uView (0 to 3; another is ignored) from the camera's position and matrices, and culls
    // it when the view changed, is marked dirty or instances changed (cell bounds worked out first), its
    // levels of detail measured from the camera of view uLodView. The cull finds the cells at once and the
    // instances in 3D when they are first read (GetCullResults), or before the instances change. Nothing
    // while the forest is not loaded.
    void UpdateView(std::uint32_t uView, std::uint32_t uLodView, const Corvane::Math::Vector3& vCamera,
                    const Corvane::Math::Matrix44& oView, const Corvane::Math::Matrix44& oProjection,
                    float fNear, float fFar);

    bool IsLoaded() const { return m_bLoaded; }
    bool IsForestDirty() const { return m_bForestDirty; }
    bool IsViewDirty(int iView) const { return m_abViewDirty[static_cast<std::size_t>(iView)]; }
    const SpeedTree::CForest& GetKitForest() const { return m_oForest; }
    // In the order of the kit forest's trees.
    const std::vector<BaseTreeRecord>& GetRecords() const { return m_vRecords; }
    TreeRenderEntity* GetEntity(Entity eEntity) const { return m_apEntities[eEntity].Get(); }
    const SpeedTree::CView& GetView(int iView) const { return m_aoViews[static_cast<std::size_t>(iView)]; }
    // How many times view iView was culled: what it sees changes only with this.
    std::uint32_t GetCullCount(int iView) const { return m_auCullCounts[static_cast<std::size_t>(iView)]; }
    SpeedTreeManager& GetOwner() const { return *m_pOwner; }
    // One of the manager's declarations, copied at Init.
    const Corvane::Graphics::VertexDeclaration* GetDeclaration(int iDeclaration) const
    {
        return m_apDeclarations[static_cast<std::size_t>(iDeclaration)].Get();
    }
    // What view iView's last cull found, its instances found first when they wait; null while the forest
    // is not loaded.
    const SpeedTree::CCullResults* GetCullResults(int iView);
    // The cells in view at view iView's last cull (what the billboards read), without finding its
    // instances; null while the forest is not loaded.
    const SpeedTree::CList<SpeedTree::CCullResults::SCellKey>* GetVisibleCells(int iView) const
    {
        const SpeedTree::CCullResults* pResults = m_apCullResults[static_cast<std::size_t>(iView)].get();
        return pResults ? &pResults->GetVisibleCells() : nullptr;
    }
    // The wind of the tree whose parameters the forest's wind copied; null before any.
    const SpeedTree::CWind* GetReferenceWind() const { return m_pReferenceWind; }

private:
    // A kit tree for the entry's path, registered; null when the path's kind or the kit refuses it.
    SpeedTree::CTree* LoadBaseTree(BaseTreeRecord& oRecord, const std::string& sPath);
    // Fills a kit tree and its record from the tree file of the path (loaded first when the manager does
    // not hold it): 0, or the tree file's failure code.
    int CreateTreeFromFile(const std::string& sPath, SpeedTree::CTree& oTree, BaseTreeRecord& oRecord);
    // A tree from a tree file that was just registered leads the forest's wind when it moves slower than
    // the present lead (its third wind parameter smaller) or there is none yet.
    void ConsiderWindReference(SpeedTree::CTree& oTree);
    // The kit forest's change (adding, deleting) of the instances of base tree uBaseTree: 0, or 0x10000 for a
    // bad index or a change the kit refuses.
    using InstanceChange = bool (SpeedTree::CForest::*)(const SpeedTree::CTree*,
                                                        std::span<const SpeedTree::CInstance>);
    int ChangeInstances(std::uint32_t uBaseTree,
                        const std::vector<Corvane::Graphics::TreeInstanceDesc>& vInstances,
                        InstanceChange pfnChange);
    void AppendCapsules(const SpeedTree::CTree& oTree, const SpeedTree::CInstance& oInstance,
                        std::vector<Corvane::Physics::ShapeDesc>& vShapes, std::uint32_t uTag) const;
    // The instances of one tree in a cell that get billboards: n / the density interval, at most the
    // tree's instances per cell; none with an interval of 0.
    std::uint32_t BillboardedInCell(std::size_t uInstances, const BaseTreeRecord::BillboardSet& oSet) const;
    // Whether base tree uTree's billboards are drawn: it has either kind, buffers, and no flag against.
    bool HasBillboards(std::size_t uTree) const;
    // The instances in 3D of view uView's last cull, when they still wait.
    void FinishCull(std::size_t uView);
    void FinishCulls();
    void UpdateViewSlots(int iView, const std::vector<SpeedTree::CCullResults::SCellKey>& vPrevious);
    void FillCellBillboards(const SpeedTree::CCell& oCell);
    void RebuildBillboardIndices(int iView);

    SpeedTreeManager* m_pOwner = nullptr;
    std::array<Corvane::Core::StrongPtr<TreeRenderEntity>, E_ENTITY_COUNT> m_apEntities;
    SpeedTree::CForest m_oForest;
    std::array<SpeedTree::CView, s_iViewCount> m_aoViews;
    std::array<std::unique_ptr<SpeedTree::CCullResults>, s_iViewCount> m_apCullResults;
    // The cells whose billboards were written in this frame (the current list) and in the frame before.
    std::array<std::vector<SpeedTree::CCullResults::SCellKey>, 2> m_avPendingCells;
    std::size_t m_uCurrentPending = 0;
    const SpeedTree::CWind* m_pReferenceWind = nullptr;
    std::array<Corvane::Core::StrongPtr<Corvane::Graphics::VertexDeclaration>, 4> m_apDeclarations;
    std::vector<BaseTreeRecord> m_vRecords;
    bool m_bForestDirty = false;
    bool m_bLoaded = false;
    std::array<bool, s_iViewCount> m_abViewDirty{true, true, true, true};
    std::array<std::uint32_t, s_iViewCount> m_auCullCounts{};
    // A view culled whose instances no one has read yet.
    std::array<bool, s_iViewCount> m_abLodWaiting{};
};
