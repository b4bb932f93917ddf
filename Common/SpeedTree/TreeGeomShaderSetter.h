#pragma once
// The shader setter of the tree-geometry entries (TreeShaderSetter.h): the shared registers, then c37, c35
// and c36. Made by the tree manager's hook.

#include "Common/SpeedTree/TreeShaderSetter.h"

class TreeGeomShaderSetter : public TreeShaderSetter
{
public:
    void Set(Corvane::Graphics::RenderLayer& oLayer,
             const Corvane::Graphics::RenderInstance& oInstance) override;
    // The hook's maker.
    static Corvane::Graphics::EntityVertexShaderSetter* Create() { return new TreeGeomShaderSetter(); }
};
