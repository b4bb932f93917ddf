#pragma once
// The leaf-card entries (kind 6): per visible instance with leaf cards at the level of detail the cull
// chose, from material list 2 by view, with the camera-facing matrix and the shadow parameters (the depth-
// offset flag times the "Z offset factor"). A shadow pass takes a tree only with its shadow and leaf-shadow
// options on; an instance fading out leaves the Z pre-pass. The list stays as it was while the engine's
// stamps, the view's culls, the depth-offset flag and the factor show nothing changed. TreeRenderData.h
// says the rest.

#include "Common/SpeedTree/TreeRenderData.h"

class LeafCardRenderData : public TreeRenderData
{
public:
    LeafCardRenderData() : TreeRenderData(6) {}
    void Fill(const Corvane::Graphics::RenderContext& oContext, Corvane::Graphics::RenderEntity& oEntity,
              bool bReuse, std::uint32_t uView) override;

private:
    std::vector<LeafCardShaderData> m_vRecords;
    float m_fShadowParam = 0.0f;
};
