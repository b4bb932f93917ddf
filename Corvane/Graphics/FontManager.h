#pragma once
// Loads the fonts of text labels by virtual path into strong holders; one manager serves the process, on
// the main thread. A font file only has to exist: headless, a font is the name of its file.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/Font.h"
#include "Corvane/Graphics/LoadFailures.h"

namespace Corvane::Graphics
{

class FontManager
{
public:
    static FontManager& GetInstance();

    // 0 and the font in pOut; CV_E_MISSING when there is no such file (noted as refused data). On failure
    // pOut is left as it was. Each load makes a new handle.
    int Load(const Core::VirtualPath& oPath, Core::StrongPtr<Font>& pOut);
    // Loads that found their file.
    int GetLoadCount() const { return m_iLoadCount; }

    // For tests of failure paths: loads of that path (any case) fail with the code; 0 lifts it.
    void SetLoadFailure(const Core::VirtualPath& oPath, int iCode) { m_oFailures.Set(oPath, iCode); }
    void ClearLoadFailures() { m_oFailures.Clear(); }

private:
    FontManager() = default;

    LoadFailures m_oFailures;
    int m_iLoadCount = 0;
};

FontManager* GetFontManager();

} // namespace Corvane::Graphics
