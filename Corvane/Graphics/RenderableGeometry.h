#pragma once
// What the renderer draws for one piece of geometry: its vertices (a buffer the game rewrites every frame,
// or a static or dynamic buffer with its declaration, which several geometries may share), the indices into
// them when the draw is indexed, one draw command over them, the flags of its render data and its depth for
// sorting. Held by whoever fills it: by value, or by strong pointers when several share it (a tree file's
// levels of detail). Main thread.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/DynamicVertexBuffer.h"
#include "Corvane/Graphics/IndexBuffer.h"
#include "Corvane/Graphics/VertexBuffer.h"

#include <cstdint>
#include <memory>

namespace Corvane::Graphics
{

struct RenderableGeometry : public Core::Intrusive
{
    enum Primitive
    {
        E_PRIMITIVE_TRIANGLE_LIST = 3
    };

    // Without indices: m_uCount primitives from vertex m_uStart. With indices: m_uCount primitives from
    // index m_uStart, the indices counted from vertex m_uBaseVertex, over m_uVertexCount vertices from
    // m_uFirstVertex (the lowest the indices reach).
    struct DrawCommand
    {
        int m_iPrimitive = E_PRIMITIVE_TRIANGLE_LIST;
        std::uint32_t m_uStart = 0; // first vertex, or first index
        std::uint32_t m_uCount = 0; // primitives drawn
        std::uint32_t m_uBaseVertex = 0;
        std::uint32_t m_uVertexCount = 0;
        std::uint32_t m_uFirstVertex = 0;
    };

    std::unique_ptr<DynamicVertexBuffer> m_pVertexBuffer;
    Core::StrongPtr<VertexBuffer> m_pVertices;
    Core::StrongPtr<IndexBuffer> m_pIndices; // null: the draw is not indexed
    DrawCommand m_oDrawCommand;
    std::uint32_t m_uRenderDataFlags = 0;
    float m_fSortDepth = 0.0f;
};

} // namespace Corvane::Graphics
