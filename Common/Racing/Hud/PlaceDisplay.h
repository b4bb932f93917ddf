#pragma once
// The final place of a player's race: its own movie under the panel's results root, a clip per place and the
// place's number. Built once by the player's panel, which keeps it; the renderer lives while the display
// or its parent holds it.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

namespace Corvane::Graphics
{
class HudNode;
class HudTextLabel;
} // namespace Corvane::Graphics

struct PlaceDisplay
{
    // Loads the movie, makes its renderer (both pivots 0; at 0.75 of its size in a quick race for two
    // local players) under the parent and finds "TXT_Number": 0; CV_E_FAILED for a null parent or a
    // missing label; the load's or the creation's code unchanged.
    int Create(const char* szPath, Corvane::Graphics::HudNode* pParent);
    // Place iRank from 0: "FirstPlace", "SecondPlace" and "ThirdPlace" for the first three, "loose" for -1
    // (no place), else "idle" with the number iRank + 1.
    void Show(int iRank) const;

    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRenderer;
    Corvane::Graphics::HudTextLabel* m_pNumber = nullptr;
};
