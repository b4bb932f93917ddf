#pragma once
// Uploads what one render-instance entry's vertex shader reads, before the entry is drawn. The renderer
// holds one per kind of render data that needs one; main thread only.

namespace Corvane::Graphics
{

class RenderLayer;
struct RenderInstance;

class VertexShaderSetter
{
public:
    virtual ~VertexShaderSetter() = default;
    virtual void Set(RenderLayer& oLayer, const RenderInstance& oInstance) = 0;
};

} // namespace Corvane::Graphics
