#pragma once
// What a render entity hands the renderer to draw: its vertex buffer and one draw command over it, the
// flags of its render data and its depth for sorting. Owned by the entity that fills it; main thread.

#include "Corvane/Graphics/DynamicVertexBuffer.h"

#include <cstdint>
#include <memory>

namespace Corvane::Graphics
{

struct RenderableGeometry
{
    enum Primitive
    {
        E_PRIMITIVE_TRIANGLE_LIST = 3
    };

    struct DrawCommand
    {
        int m_iPrimitive = E_PRIMITIVE_TRIANGLE_LIST;
        std::uint32_t m_uStart = 0; // first vertex
        std::uint32_t m_uCount = 0; // primitives drawn
    };

    std::unique_ptr<DynamicVertexBuffer> m_pVertexBuffer;
    DrawCommand m_oDrawCommand;
    std::uint32_t m_uRenderDataFlags = 0;
    float m_fSortDepth = 0.0f;
};

} // namespace Corvane::Graphics
