#pragma once
// The title of a player's lap table: the race's and the track's names under the results heading. Bound
// once to the table's "Title" symbol, which it holds; kept by the player's panel.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

class RcRaceManager;

namespace Corvane::Graphics
{
class HudTextLabel;
}

struct ResultsTitle
{
    // Holds the symbol (letting a former one go) and finds "TXT_Title", "TXT_Title_S", "TXT_Race" and
    // "TXT_Track" in it: 0, or CV_E_FAILED for a null symbol or at the first label missing.
    int Bind(Corvane::Graphics::FlashRenderer* pSymbol);
    // With a race chosen in the session: the race's name (on one line), the track's name
    // (TRACKS_NAME_TYPE_1 for the first track, and on) and the results heading on both title labels, each
    // in display mode 0; then the title plays from "idle_start" to "idle_end". Nothing without a choice.
    void Show(const RcRaceManager* pSession) const;

    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pSymbol;
    Corvane::Graphics::HudTextLabel* m_pRace = nullptr;
    Corvane::Graphics::HudTextLabel* m_pTitle = nullptr;
    Corvane::Graphics::HudTextLabel* m_pTitleShadow = nullptr;
    Corvane::Graphics::HudTextLabel* m_pTrack = nullptr;
};
