#pragma once
// What a view's last cull found: per registered tree of the forest (in the forest's order) its instances
// drawn in 3D, each with its fade and its levels of detail; the cells in view; and, against the cull
// before, the cells that came into view and those that left it. The program owns one per view and hands
// it to CForest::CullAndComputeLOD, which rewrites it.

#include "Platform/SpeedTree/CInstance.h"
#include "Platform/SpeedTree/CStlAllocator.h"

#include <array>
#include <compare>
#include <cstdint>

namespace SpeedTree
{

class CCullResults
{
public:
    // The geometry kinds of a tree, in the order of its presence flags: groups 1 and 2, leaf cards (group
    // 4), group 3.
    static constexpr int s_iKindCount = 4;

    // An instance in 3D: its fade (1 fully drawn, falling to -1 where its billboard takes over), and per kind
    // a level of detail: the index (0 the most detailed; -1 when the tree has none of the kind) and a value
    // from 1 at the high-detail distance to 0 at the 3D end.
    struct SInstance
    {
        CInstance m_oInstance;
        float m_fFade = 0.0f;
        std::array<float, s_iKindCount> m_afLodValues{};
        std::array<std::int8_t, s_iKindCount> m_aiLodIndices{};
    };

    struct SCellKey
    {
        int m_nRow = 0;
        int m_nCol = 0;
        bool operator==(const SCellKey& oOther) const = default;
        auto operator<=>(const SCellKey& oOther) const = default;
    };

    // Per registered tree of the forest at the cull, in its order.
    const CList<CList<SInstance>>& GetVisibleInstances() const { return m_vInstances; }
    // By row, then column.
    const CList<SCellKey>& GetVisibleCells() const { return m_vVisible; }
    const CList<SCellKey>& GetCellsEntered() const { return m_vEntered; }
    const CList<SCellKey>& GetCellsLeft() const { return m_vLeft; }

private:
    friend class CForest;

    CList<CList<SInstance>> m_vInstances;
    CList<SCellKey> m_vVisible;
    CList<SCellKey> m_vEntered;
    CList<SCellKey> m_vLeft;
    CList<SCellKey> m_vBefore; // the cells the cull before saw, kept to reuse its storage
};

} // namespace SpeedTree
