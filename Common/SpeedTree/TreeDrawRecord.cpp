/*
 * Turns a view's list of draws into one line of text per tree instance, telling which pieces it
 * was drawn with. The record first indexes the forest's instances by base tree and exact position,
 * and its geometries by address. Each draw is then traced back: a mesh by its translation, a tree
 * piece by the position in its shader data, and a billboard by repeating the choice of instances
 * from cells, slots and distance. The texts come out in the order of the kit's base trees and,
 * within each, of its instances.
 */
#include "Common/SpeedTree/TreeDrawRecord.h"

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Common/SpeedTree/TreeShaderData.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>

using namespace Corvane;

namespace
{

// The pieces one instance was drawn with: the level of detail of each group (-1: not drawn).
struct Drawn
{
    bool bMesh = false;
    bool bBillboard = false;
    // Four values for four groups. If s_iGroupCount grows, another -1 is needed here: elements
    // left out would start at 0, which reads as drawn at level 0.
    std::array<int, BaseTreeRecord::s_iGroupCount> aiLods{-1, -1, -1, -1};
};

// A group's level of detail, or the billboard (group -1), of one base tree.
struct GeometryPiece
{
    // Indexes both the forest's records and the kit's base trees, which therefore have to run in
    // the same order.
    std::size_t uTree;
    int iGroup;
    int iLod;
};

// Base tree and the exact place of its base: a draw's registers hold the instance's position as it was.
using PlaceKey = std::tuple<std::size_t, std::uint32_t, std::uint32_t, std::uint32_t>;

// Compares bits and not values, so there is no tolerance: a position that differs in its last bit
// is another place, and 0.0 and -0.0 are two keys.
PlaceKey MakeKey(std::size_t uTree, float fX, float fY, float fZ)
{
    return {uTree, std::bit_cast<std::uint32_t>(fX), std::bit_cast<std::uint32_t>(fY),
            std::bit_cast<std::uint32_t>(fZ)};
}

// Used in three steps: construct, Add for each draw, then Write. It holds a reference to the
// forest, which has to outlive it and stay unchanged meanwhile.
class Record
{
public:
    Record(const ForestState& oForest, std::uint32_t uView) : m_oForest(oForest), m_uView(uView)
    {
        const SpeedTree::CList<SpeedTree::CTree*>& vTrees = oForest.GetKitForest().GetBaseTrees();
        for (std::size_t t = 0; t < vTrees.size(); ++t)
        {
            if (const SpeedTree::CList<SpeedTree::CInstance>* pList =
                    oForest.GetKitForest().GetInstances(vTrees[t]))
            {
                for (const SpeedTree::CInstance& oInstance : *pList)
                {
                    const SpeedTree::Vec3& vPos = oInstance.GetPos();
                    // The size before the append is the index of the entry added on the next line,
                    // so these two lines have to keep their order.
                    m_xPlaces.emplace(MakeKey(t, vPos.x, vPos.y, vPos.z), m_vDrawn.size());
                    m_vDrawn.emplace_back();
                }
            }
        }
        MapGeometries();
    }

    void Add(const Graphics::RenderLayer::Draw& oDraw)
    {
        if (oDraw.m_pMesh)
        {
            AddMesh(oDraw.m_oWorld.GetTranslation());
            return;
        }
        const auto itPiece = m_xGeometries.find(oDraw.m_pGeometry);
        // Geometry that belongs to none of this forest's trees is passed over, so the list may
        // hold other things too.
        if (itPiece == m_xGeometries.end() || !oDraw.m_pInstance)
        {
            return;
        }
        const GeometryPiece& oPiece = itPiece->second;
        if (oPiece.iGroup < 0)
        {
            // A billboard draw without primitives shows nothing, so it marks no instance.
            if (oDraw.m_uPrimitives > 0)
            {
                AddBillboards(oPiece.uTree);
            }
            return;
        }
        if (const auto* pData = dynamic_cast<const TreeGeomShaderData*>(oDraw.m_pInstance->m_pData))
        {
            // The first three values are the instance's position. If a group is drawn more than
            // once at the same place, the last draw's level stays.
            ForEachAt(MakeKey(oPiece.uTree, pData->m_afC37[0], pData->m_afC37[1], pData->m_afC37[2]),
                      [&](Drawn& oDrawn)
                      { oDrawn.aiLods[static_cast<std::size_t>(oPiece.iGroup)] = oPiece.iLod; });
        }
    }

    void Write(std::vector<std::string>& vDrawn) const
    {
        static constexpr const char* s_aszGroups[] = {"group1", "group2", "group3", "cards"};
        // Replaces the old content and size, leaving one empty text per instance.
        vDrawn.assign(m_vDrawn.size(), std::string());
        for (std::size_t i = 0; i < m_vDrawn.size(); ++i)
        {
            const Drawn& oDrawn = m_vDrawn[i];
            std::string& sText = vDrawn[i];
            if (oDrawn.bMesh)
            {
                sText = "mesh";
            }
            for (std::size_t g = 0; g < oDrawn.aiLods.size(); ++g)
            {
                if (oDrawn.aiLods[g] >= 0)
                {
                    // Joins the parts with single spaces: level 0 in the first group and level 2
                    // in the last, plus a billboard, gives "group1 0 cards 2 billboard".
                    sText += (sText.empty() ? "" : " ") + std::string(s_aszGroups[g]) + " " +
                             std::to_string(oDrawn.aiLods[g]);
                }
            }
            if (oDrawn.bBillboard)
            {
                sText += sText.empty() ? "billboard" : " billboard";
            }
            if (sText.empty())
            {
                sText = "nothing";
            }
        }
    }

private:
    void MapGeometries()
    {
        const std::vector<BaseTreeRecord>& vRecords = m_oForest.GetRecords();
        for (std::size_t t = 0; t < vRecords.size(); ++t)
        {
            for (int g = 0; g < BaseTreeRecord::s_iGroupCount; ++g)
            {
                const std::vector<BaseTreeRecord::LodEntry>& vLods =
                    vRecords[t].m_avGroups[static_cast<std::size_t>(g)];
                for (std::size_t l = 0; l < vLods.size(); ++l)
                {
                    // emplace keeps the first entry, so geometry shared by several pieces counts
                    // for the first one found.
                    m_xGeometries.emplace(vLods[l].m_pGeometry.Get(),
                                          GeometryPiece{t, g, static_cast<int>(l)});
                }
            }
            for (const auto& pGeometry : vRecords[t].m_oBillboards.m_apGeometries)
            {
                m_xGeometries.emplace(pGeometry.Get(), GeometryPiece{t, -1, -1});
            }
        }
        // Empty geometry pointers all landed under the null key. Without this, a draw that has no
        // geometry would be taken for one of those pieces.
        m_xGeometries.erase(nullptr);
    }

    template <class Function> void ForEachAt(const PlaceKey& oKey, Function&& fnMark)
    {
        // Instances of one tree at the same place cannot be told apart by a draw, so all of them
        // are marked; an unknown place marks none.
        const auto [itBegin, itEnd] = m_xPlaces.equal_range(oKey);
        for (auto it = itBegin; it != itEnd; ++it)
        {
            fnMark(m_vDrawn[it->second]);
        }
    }

    // A model tree's mesh is drawn at its instance's base.
    void AddMesh(const Math::Vector3& vPosition)
    {
        const std::vector<BaseTreeRecord>& vRecords = m_oForest.GetRecords();
        // The draw does not name its base tree, so each tree with a mesh node is tried at that
        // place.
        for (std::size_t t = 0; t < vRecords.size(); ++t)
        {
            if (vRecords[t].m_pMeshNode)
            {
                ForEachAt(MakeKey(t, vPosition.x, vPosition.y, vPosition.z),
                          [](Drawn& oDrawn) { oDrawn.bMesh = true; });
            }
        }
    }

    // The instances of the tree that the view's slotted visible cells hold in their billboard slots, within
    // the billboards' reach of the eye that chose the view's levels of detail.
    void AddBillboards(std::size_t uTree)
    {
        const SpeedTree::CList<SpeedTree::CCullResults::SCellKey>* pVisible =
            m_oForest.GetVisibleCells(static_cast<int>(m_uView));
        const SpeedTree::CForest& oKit = m_oForest.GetKitForest();
        const SpeedTree::CTree* pTree = oKit.GetBaseTrees()[uTree];
        const std::uint32_t uInterval = m_oForest.GetOwner().GetBillboardDensityInterval();
        const std::uint32_t uPerCell = m_oForest.GetRecords()[uTree].m_oBillboards.m_uInstancesPerCell;
        const SpeedTree::CCore::SLodProfile& oProfile = m_oForest.GetOwner().GetLodProfile();
        const SpeedTree::Vec3& vEye = m_oForest.GetView(static_cast<int>(m_uView)).GetLodRefPoint();
        // Both cases mean no billboards, and the interval is used as a divisor below.
        if (!pVisible || uInterval == 0)
        {
            return;
        }
        for (const SpeedTree::CCell& oCell : oKit.GetCells())
        {
            const SpeedTree::CCullResults::SCellKey oKey{oCell.Row(), oCell.Col()};
            const SpeedTree::CList<SpeedTree::CInstance>* pInstances = oCell.FindInstances(pTree);
            // The binary search needs the view's visible cells to be sorted by cell key.
            if (!pInstances || oCell.GetBillboardSlot() < 0 ||
                !std::binary_search(pVisible->begin(), pVisible->end(), oKey))
            {
                continue;
            }
            // With 10 instances and an interval of 3, the count is 10 / 3 = 3 and instances 0, 3
            // and 6 are taken. Rounding down keeps j * uInterval inside the list; the cell's
            // capacity can lower the count further.
            const std::size_t uCount = std::min<std::size_t>(pInstances->size() / uInterval, uPerCell);
            for (std::size_t j = 0; j < uCount; ++j)
            {
                const SpeedTree::Vec3& vPos = (*pInstances)[j * uInterval].GetPos();
                const float fDistance = std::hypot(vPos.x - vEye.x, vPos.y - vEye.y, vPos.z - vEye.z);
                // The reach begins where the 3D tree ends, not at the billboard start, and
                // includes both limits. With 800 and 1200, an instance 900 away is marked and one
                // 700 away is not.
                if (fDistance >= oProfile.m_f3dEnd && fDistance <= oProfile.m_fBillboardEnd)
                {
                    ForEachAt(MakeKey(uTree, vPos.x, vPos.y, vPos.z),
                              [](Drawn& oDrawn) { oDrawn.bBillboard = true; });
                }
            }
        }
    }

    const ForestState& m_oForest;
    std::uint32_t m_uView;
    std::vector<Drawn> m_vDrawn;
    // A multimap because several instances can share a key; the values are indices into m_vDrawn,
    // which stay valid while that vector grows.
    std::multimap<PlaceKey, std::size_t> m_xPlaces;
    std::map<const Graphics::RenderableGeometry*, GeometryPiece> m_xGeometries;
};

} // namespace

void TreeDrawRecord::Describe(const ForestState& oForest, std::uint32_t uView,
                              const std::vector<Graphics::RenderLayer::Draw>& vDraws,
                              std::vector<std::string>& vDrawn)
{
    // The index is built afresh for each call, so nothing carries over between views or frames.
    Record oRecord(oForest, uView);
    for (const Graphics::RenderLayer::Draw& oDraw : vDraws)
    {
        oRecord.Add(oDraw);
    }
    oRecord.Write(vDrawn);
}
