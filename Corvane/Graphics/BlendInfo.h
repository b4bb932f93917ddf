#pragma once
// How a material's colour meets what is drawn under it. A plain value kept by the material; headless, it
// is recorded for tests.

namespace Corvane::Graphics
{

struct BlendInfo
{
    // The colour darkens what lies under it, weighted by its alpha (marks and stains on a surface).
    void EnableMultiplicativeAlpha() { m_bMultiplicativeAlpha = true; }
    bool IsMultiplicativeAlpha() const { return m_bMultiplicativeAlpha; }

    bool m_bMultiplicativeAlpha = false;
};

} // namespace Corvane::Graphics
