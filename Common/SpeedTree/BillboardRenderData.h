#pragma once
// The billboard entries (kind 7): one per base tree whose billboards the view draws (its geometry for the
// main view has primitives), with material list 3's billboard material by view, the forest's billboard
// declaration, sorted last (+infinity). None while the view sees no cell. Rebuilt at every fill.
// TreeRenderData.h says the rest.

#include "Common/SpeedTree/TreeRenderData.h"

class BillboardRenderData : public TreeRenderData
{
public:
    BillboardRenderData() : TreeRenderData(7) {}
    void Fill(const Corvane::Graphics::RenderContext& oContext, Corvane::Graphics::RenderEntity& oEntity,
              bool bReuse, std::uint32_t uView) override;

private:
    std::vector<BillboardShaderData> m_vRecords;
};
