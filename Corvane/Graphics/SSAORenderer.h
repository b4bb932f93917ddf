#pragma once
// The renderer's screen-space ambient occlusion pass. Headless the pass is its enabled flag, on at the
// start. Owned by the renderer; main thread.

namespace Corvane::Graphics
{

class SSAORenderer
{
public:
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

private:
    bool m_bEnabled = true;
};

} // namespace Corvane::Graphics
