#pragma once
// The video device, headless: it keeps no state the game reads but the identifiers it gives the vertex
// declarations registered with it, one new identifier each, from 1, and its render layer, which records
// what is drawn. One device per process; main thread.

#include "Corvane/Graphics/RenderLayer.h"

#include <cstdint>

namespace Corvane::Graphics
{

class VertexDeclaration;

class VideoDevice
{
public:
    static VideoDevice& GetInstance();

    // The declaration's identifier, for its creation.
    std::uint32_t AddVertexDeclaration(VertexDeclaration& oDeclaration);
    RenderLayer& GetRenderLayer() { return m_oRenderLayer; }

private:
    VideoDevice() = default;

    std::uint32_t m_uLastId = 0;
    RenderLayer m_oRenderLayer;
};

} // namespace Corvane::Graphics
