#pragma once
// The tree-geometry entries (kind 5): per visible instance, groups 1, 3 and 2 in that order at the level of
// detail the cull chose, each with its material (group 1's from material list 1 by view, groups 2 and 3's
// from list 2). A shadow pass takes a tree only with its shadow option on, and group 3 only with its leaf-
// shadow option; an instance fading out (fade below 0) leaves the Z pre-pass. The list stays as it was
// while the engine's stamps and the view's culls show nothing changed. TreeRenderData.h says the rest.

#include "Common/SpeedTree/TreeRenderData.h"

class TreeGeomRenderData : public TreeRenderData
{
public:
    TreeGeomRenderData() : TreeRenderData(5) {}
    void Fill(const Corvane::Graphics::RenderContext& oContext, Corvane::Graphics::RenderEntity& oEntity,
              bool bReuse, std::uint32_t uView) override;

private:
    std::vector<TreeGeomShaderData> m_vRecords;
};
