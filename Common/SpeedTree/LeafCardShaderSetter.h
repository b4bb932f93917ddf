#pragma once
// The shader setter of the leaf-card entries (TreeShaderSetter.h): the shared registers, c37, then the
// parameters "g_mCameraFacing" and "g_vShadowParams" through the shader program (their handles taken once,
// when it is made), then c35 and c36. Made by the tree manager's hook.

#include "Common/SpeedTree/TreeShaderSetter.h"

#include <cstdint>

class LeafCardShaderSetter : public TreeShaderSetter
{
public:
    LeafCardShaderSetter();
    void Set(Corvane::Graphics::RenderLayer& oLayer,
             const Corvane::Graphics::RenderInstance& oInstance) override;
    // The hook's maker.
    static Corvane::Graphics::EntityVertexShaderSetter* Create() { return new LeafCardShaderSetter(); }

private:
    std::uint32_t m_uCameraFacing;
    std::uint32_t m_uShadowParams;
};
