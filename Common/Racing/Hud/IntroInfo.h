#pragma once
// The intro information of an offline race: the circuit's and the track's names and the kind of race,
// shown on the first player's view until the start. Built once by the player's panel, which keeps it; the
// renderer lives while the information or its parent holds it.

#include "Common/Racing/Hud/LabelPair.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

class RcRaceManager;

namespace Corvane::Graphics
{
class HudNode;
}

struct IntroInfo
{
    // Loads the movie, makes its renderer (both pivots 0) under the parent, finds "Circuit", "Mode" and
    // "Track" and the pairs "TXT_Circuit" (in "Circuit") and "TXT_Track" (in "Track"), shown in display mode
    // 0: 0; CV_E_FAILED for a null parent or a missing symbol; the load's or the creation's code unchanged.
    int Create(const char* szPath, Corvane::Graphics::HudNode* pParent);
    // With a race chosen in the session: the race's name and its track's name, the clip of the kind of race
    // on "Mode" (by the championship race's type in a championship, else by the race mode; none for a
    // tutorial or an undefined type), then the information is shown and "Circuit", "Track" and the whole
    // play from "idle_start" to "idle_end". Nothing without a choice.
    void Show(const RcRaceManager* pSession) const;

    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRenderer;
    Corvane::Graphics::FlashRenderer* m_pCircuit = nullptr;
    Corvane::Graphics::FlashRenderer* m_pMode = nullptr;
    Corvane::Graphics::FlashRenderer* m_pTrack = nullptr;
    LabelPair m_xCircuitName;
    LabelPair m_xTrackName;
};
