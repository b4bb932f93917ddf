#pragma once
// The shader setter of the billboard entries (TreeShaderSetter.h): the shared registers, then one register
// per image from c45, then c40 to c44. Made by the tree manager's hook.

#include "Common/SpeedTree/TreeShaderSetter.h"

class BillboardShaderSetter : public TreeShaderSetter
{
public:
    void Set(Corvane::Graphics::RenderLayer& oLayer,
             const Corvane::Graphics::RenderInstance& oInstance) override;
    // The hook's maker.
    static Corvane::Graphics::EntityVertexShaderSetter* Create() { return new BillboardShaderSetter(); }
};
