#pragma once
// The video device, headless: the identifiers it gives the vertex declarations registered with it, one new
// identifier each, from 1, its render layer, which records what is drawn, its adapter 0 with the display
// modes it offers and the display it shows (mode and fullscreen flag), which the renderer's apply sets.
// The stand-in machine offers 1024x768, a 16-bit 1280x720, 1280x720 and 1920x1080, all at 60 Hz, and
// starts in a 1280x720 window. One device per process; main thread.

#include "Corvane/Graphics/RenderLayer.h"
#include "Corvane/Graphics/VideoAdapter.h"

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

    // Adapter 0 is the only one; null for any other.
    VideoAdapter* GetAdapter(int iIndex) { return iIndex == 0 ? &m_oAdapter : nullptr; }
    const VideoMode& GetCurrentMode() const { return m_oCurrentMode; }
    bool IsFullscreen() const { return m_bFullscreen; }
    void SetDisplay(const VideoMode& oMode, bool bFullscreen);
    // The stand-in machine's modes and display, as at the start.
    void ResetDisplay();

private:
    VideoDevice();

    std::uint32_t m_uLastId = 0;
    RenderLayer m_oRenderLayer;
    VideoAdapter m_oAdapter;
    VideoMode m_oCurrentMode;
    bool m_bFullscreen = false;
};

} // namespace Corvane::Graphics
