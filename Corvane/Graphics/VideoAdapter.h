#pragma once
// A display adapter of the video device and the display modes it offers, in the adapter's order. Headless
// the list is the stand-in machine's (VideoDevice.h), and tests set their own. Owned by the video device.

#include <cstddef>
#include <utility>
#include <vector>

namespace Corvane::Graphics
{

struct VideoMode
{
    int m_iWidth = 0;  // pixels
    int m_iHeight = 0; // pixels
    int m_iBitsPerPixel = 32;
    int m_iRefreshRate = 60; // Hz
};

class VideoAdapter
{
public:
    int GetVideoModeCount() const { return static_cast<int>(m_vModes.size()); }
    // Mode iIndex, 0 to the count - 1.
    const VideoMode& GetVideoMode(int iIndex) const { return m_vModes[static_cast<std::size_t>(iIndex)]; }
    void SetVideoModes(std::vector<VideoMode> vModes) { m_vModes = std::move(vModes); }

private:
    std::vector<VideoMode> m_vModes;
};

} // namespace Corvane::Graphics
