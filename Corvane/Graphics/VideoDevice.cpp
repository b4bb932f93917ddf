/*
 * Keeps the process's one video device: identifiers for declarations, and the display and adapter
 * modes, which the constructor sets through ResetDisplay.
 */
#include "Corvane/Graphics/VideoDevice.h"

namespace Corvane::Graphics
{

VideoDevice::VideoDevice()
{
    ResetDisplay();
}

VideoDevice& VideoDevice::GetInstance()
{
    static VideoDevice s_oDevice;
    return s_oDevice;
}

std::uint32_t VideoDevice::AddVertexDeclaration(VertexDeclaration&)
{
    // ResetDisplay leaves this count alone, so a reset does not restart the identifiers.
    return ++m_uLastId;
}

void VideoDevice::SetDisplay(const VideoMode& oMode, bool bFullscreen)
{
    m_oCurrentMode = oMode;
    m_bFullscreen = bFullscreen;
}

void VideoDevice::ResetDisplay()
{
    m_oAdapter.SetVideoModes(
        {{1024, 768, 32, 60}, {1280, 720, 16, 60}, {1280, 720, 32, 60}, {1920, 1080, 32, 60}});
    SetDisplay({1280, 720, 32, 60}, false);
}

} // namespace Corvane::Graphics
