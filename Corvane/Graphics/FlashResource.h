#pragma once
// A Flash movie as read from its description: a timeline of labelled clips (30 frames a second) and the
// symbols placed on it, each a text label or a movie of its own. Shared by strong pointers between the
// resource holder and every renderer showing it; it never changes once the loader has built it.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/Font.h"
#include "Corvane/Math/Vector4.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Graphics
{

class FlashResource : public Core::Intrusive
{
public:
    static constexpr double s_dFramesPerSecond = 30.0;

    enum E_SYMBOL_KIND
    {
        E_SYMBOL_MOVIE,
        E_SYMBOL_TEXT,
    };

    // A labelled run of frames; clips follow one another on the timeline in their order.
    struct Clip
    {
        std::string m_sLabel;
        int m_iFirstFrame;
        int m_iFrameCount;
    };

    struct Symbol
    {
        Core::StringId m_oName;
        E_SYMBOL_KIND m_eKind;
        bool m_bVisible;
        Core::StrongPtr<FlashResource> m_pMovie; // movie symbols only
        std::u16string m_sText;                  // text symbols only: the text shown until the game sets one
        bool m_bHasRect;                         // placed by a rectangle of the file
        Math::Vector4 m_vRect;           // pixels from the renderer's own point (x, y down, width, height)
        Core::StrongPtr<Font> m_pFont{}; // text symbols only: null for the engine's own font
        float m_fFontSize = 1.0f;        // text symbols only: the font's size, times
    };

    explicit FlashResource(std::string sName) : m_sName(std::move(sName)) {}

    // The file path for a loaded movie, the symbol's name for a symbol's movie.
    const std::string& GetName() const { return m_sName; }
    const std::vector<Clip>& GetClips() const { return m_vClips; }
    const std::vector<Symbol>& GetSymbols() const { return m_vSymbols; }
    // The length of the whole timeline, in frames.
    int GetFrameCount() const { return m_iFrameCount; }
    // The clip of that label, or null.
    const Clip* FindClip(std::string_view sLabel) const;

    // Building, for the loader. A label the timeline already has is refused (false).
    bool AddClip(std::string sLabel, int iFrameCount);
    void AddSymbol(Symbol oSymbol) { m_vSymbols.push_back(std::move(oSymbol)); }

private:
    std::string m_sName;
    std::vector<Clip> m_vClips;
    std::vector<Symbol> m_vSymbols;
    int m_iFrameCount = 0;
};

} // namespace Corvane::Graphics
