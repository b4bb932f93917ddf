#pragma once
// The in-race HUD of a race level, for one or two local players. Owned by the race level's HUD
// actor; runs in no frame slot; its editor properties are its ancestors'. The second local player's
// prompt labels (two prompts, each a label and its shadow twin) belong to that player for the button
// glyphs; the labels belong to the HUD's Flash screens, the HUD only points at them.

#include "Common/Racing/RcBaseHUD.h"

#include <array>

namespace Corvane::Graphics
{
class HudTextLabel;
}

class RcHUD : public RcBaseHUD
{
    CV_COMPONENT_RECORD(RcHUD, RcBaseHUD);

public:
    static constexpr int s_iSecondPlayerPromptLabels = 4;
    using PromptLabels = std::array<Corvane::Graphics::HudTextLabel*, s_iSecondPlayerPromptLabels>;

    RcHUD(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // For the current HUD, when it is a racing HUD: marks its players' prompt labels for a new layout, so
    // that their glyphs follow the device in use.
    static void UpdateTutorialTips();

    // Label, shadow, label, shadow of the second player's two prompts; null until bound.
    const PromptLabels& GetSecondPlayerPromptLabels() const { return m_aSecondPlayerPromptLabels; }
    // An index outside 0..3 is ignored.
    void SetSecondPlayerPromptLabel(int iIndex, Corvane::Graphics::HudTextLabel* pLabel);

private:
    PromptLabels m_aSecondPlayerPromptLabels{};
};
