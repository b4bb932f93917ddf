#pragma once
// One of the twelve render entities through which a forest is drawn in the engine's render passes: one
// kind of tree geometry (mesh trees, tree geometry, leaf cards or billboards) in one pass (a mask of the
// engine's pass bits) for one view (its pass index: 0 and 1 the main views, 2 the cascaded-shadow view, 3
// the spot-shadow view). Made by the tree manager for ForestState::Init and held by the forest, linked under
// the level's node while the forest is loaded. Main thread only.

#include "Corvane/Graphics/EntityRenderData.h"
#include "Corvane/Graphics/RenderEntity.h"

#include <cstdint>
#include <memory>

class ForestState;

class TreeRenderEntity : public Corvane::Graphics::RenderEntity
{
    CV_CLASS_RECORD(TreeRenderEntity, Corvane::Graphics::RenderEntity);

public:
    enum Kind
    {
        E_KIND_MESH = 1,
        E_KIND_TREE_GEOMETRY = 5,
        E_KIND_LEAF_CARDS = 6,
        E_KIND_BILLBOARDS = 7
    };

    // The engine's render-pass bits.
    enum Pass : std::uint32_t
    {
        E_PASS_MAIN = 1,
        E_PASS_Z_PRE_PASS = 2,
        E_PASS_CASCADED_SHADOW = 4,
        E_PASS_SPOT_SHADOW = 8
    };

    // How far the leaf cards are pushed back in depth, for the whole program; the developer menu's
    // "Graphic/SpeedTree/Z offset factor" (-10 to 10) sets it.
    static float s_fZOffsetFactor;

    // Takes its forest, kind (and makes its render data), pass mask, name and pass index, and a bound that
    // holds any forest (a sphere of radius 100000 at the origin); adds the "Z offset factor" entry to the
    // developer menu unless it is there. 0.
    int Init(ForestState* pForest, Kind eKind, std::uint32_t uMask, const char* szName,
             std::uint32_t uPassIndex);

    // Keeps the depth-offset flag; nothing to draw while the tree manager is off or for a main view that is
    // not the entity's; otherwise asks for the fill of its render data (which may keep its list when the
    // stamps equal those of the last render, for any pass: the fills also check the view's culls) and
    // answers true.
    bool PrepareForView(const Corvane::Graphics::RenderContext& oContext, std::uint32_t uStamp1,
                        std::uint32_t uStamp2, std::uint32_t uView, bool bDepthOffset) override;
    Corvane::Graphics::EntityRenderData* GetRenderData() override { return m_pRenderData.get(); }
    std::uint32_t GetPassMask() const override { return m_uMask; }

    ForestState* GetForest() const { return m_pForest; }
    bool GetDepthOffset() const { return m_bDepthOffset; }
    Kind GetKind() const { return m_eKind; }
    std::uint32_t GetMask() const { return m_uMask; }
    std::uint32_t GetPassIndex() const { return m_uPassIndex; }

private:
    std::unique_ptr<Corvane::Graphics::EntityRenderData> m_pRenderData;
    Kind m_eKind = E_KIND_MESH;
    std::uint32_t m_uMask = 0;
    bool m_bDepthOffset = false;
    std::uint32_t m_uPassIndex = 0;
    ForestState* m_pForest = nullptr;
};
