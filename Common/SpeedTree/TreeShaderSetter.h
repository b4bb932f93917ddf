#pragma once
// The shader setters of the tree entries: each uploads its record's registers (TreeShaderData.h) through
// the render layer before the entry is drawn. This base uploads what the three kinds share (c6, c30 to c34,
// c38 and c39); TreeGeomShaderSetter, LeafCardShaderSetter and BillboardShaderSetter add their own. The
// renderer makes one of each through the tree manager's hooks and owns it; main thread only.

#include "Common/SpeedTree/TreeShaderData.h"
#include "Corvane/Graphics/EntityVertexShaderSetter.h"

class TreeShaderSetter : public Corvane::Graphics::EntityVertexShaderSetter
{
public:
    TreeShaderSetter();
    void Set(Corvane::Graphics::RenderLayer& oLayer,
             const Corvane::Graphics::RenderInstance& oInstance) override;

protected:
    Corvane::Graphics::RenderLayer& GetLayer() const { return *m_pLayer; }

private:
    Corvane::Graphics::RenderLayer* m_pLayer; // the video device's
};
