#pragma once
// The renderer's deferred lighting pass. Headless the pass is its shadow quality: a number the shadow maps
// are sized by, 1 the lowest, 3 at the start. Owned by the renderer; main thread.

namespace Corvane::Graphics
{

class DeferredRenderer
{
public:
    static constexpr int s_iDefaultShadowQuality = 3;

    int GetShadowQuality() const { return m_iShadowQuality; }
    void SetShadowQuality(int iQuality) { m_iShadowQuality = iQuality; }

private:
    int m_iShadowQuality = s_iDefaultShadowQuality;
};

} // namespace Corvane::Graphics
