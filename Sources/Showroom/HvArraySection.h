#pragma once
// One foldable section of the showroom's technical sheet: its own instance of the information-array movie
// with a heading, a "Selection" band that lights under the cursor and up to seven lines of a title and a
// value (each with its shadow twin "_S"). It plays from its folded start to its unfolded end and back; the
// next section hangs under its "Next_Line", so unfolding pushes the following ones down. Held by value by
// the sheet; built once; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <string>

class HvArraySection
{
public:
    static constexpr int s_iMaxLines = 7;

    // The section under pParent with its lines' titles and values (iLineCount of each), built hidden
    // and folded, its heading and lines not pickable. 0, 0x10000 for a null parent (the section before has
    // no "Next_Line") or a missing label (named on stderr), or the movie's load or the renderer's failure.
    int Init(Corvane::Graphics::HudNode* pParent, int iLineCount, const char16_t* szHeading,
             const char16_t* const* aszTitles, const char16_t* const* aszValues, const char* szEndLabel,
             const char* szStartLabel);
    // Unfolds (start to end) or folds (end to start); the state it is in already plays nothing.
    void SetOpen(bool bOpen);
    // Shown folded, or hidden; the open flag is kept.
    void Show(bool bShow);

    bool IsOpen() const { return m_bOpen; }
    Corvane::Graphics::FlashRenderer* GetRenderer() const { return m_pRenderer.Get(); }
    Corvane::Graphics::FlashRenderer* GetSelection() const { return m_pSelection.Get(); }
    Corvane::Graphics::HudTextLabel* GetTitle() const { return m_pTitleLabel.Get(); }

protected:
    // The movie, its heading and its "Selection": steps shared with the brand story's chapters. The first
    // section or chapter stands iFirstY above the root's centre, the others under their predecessor.
    int InitMovie(Corvane::Graphics::HudNode* pParent, bool bFirst, float fFirstY, const char16_t* szHeading,
                  const char* szEndLabel, const char* szStartLabel);
    // The movie folded and hidden, its heading not pickable.
    void FinishInit();
    // The label of that name, its text set, not pickable; 0, or 0x10000 when the movie lacks it.
    int InitLabel(const std::string& sName, const char16_t* szText,
                  Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel>& pOut) const;

private:
    int m_iLineCount = 0;
    bool m_bOpen = false;
    std::string m_sEndLabel;
    std::string m_sStartLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_aTitlePairs[s_iMaxLines][2];
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_aValuePairs[s_iMaxLines][2];
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pTitleLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pSelection;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRenderer;
};
