#pragma once
// The page at the top of the menus: the title and subtitle of the screen shown, the press-start prompt of
// the title screen and a row of five step indicators ("SubStep1" to "SubStep5", each with its "_S" twin)
// that show how far the player is in a sequence of screens. Owned by the front-end controller; the
// championship screens use it through the controller. Main thread.

#include "Sources/FrontEnd/FlashPage.h"
#include "Sources/FrontEnd/ShadowedLabel.h"
#include "Sources/FrontEnd/SubStepIndicator.h"

#include <array>

class TitlePage : public FlashPage
{
public:
    static constexpr int s_iStepCount = 5;

    // The page's movie, then its title and subtitle pairs, its five indicators (parked on "idle", the
    // shadows at blend mode 5) and the press-start prompt with the text of FIRSTSCREEN_PC, stopping at the
    // first failure with its code (CV_E_FAILED for a missing label pair or indicator); what was built before
    // a failure stays.
    int Create(Corvane::Graphics::HudNode* pParent, const char* szPath, int iDepth) override;

    // Shows step iCurrent (from 0; -1 for none) of a sequence of iCount steps (at most 5) on the last
    // iCount indicators; the ones before are stopped. With no current step in a sequence of five every
    // indicator stops. Each clip plays from the state it was left in to its new one, and only when that
    // changes.
    static void SetSubSteps(TitlePage& oPage, int iCurrent, int iCount);

    ShadowedLabel& GetTitle() { return m_xTitle; }
    ShadowedLabel& GetSubtitle() { return m_xSubtitle; }
    ShadowedLabel& GetPressStart() { return m_xPressStart; }
    const SubStepIndicator& GetStep(int iStep) const { return m_aSteps[static_cast<std::size_t>(iStep)]; }

private:
    int BindSteps();

    ShadowedLabel m_xTitle;
    ShadowedLabel m_xSubtitle;
    ShadowedLabel m_xPressStart;
    std::array<SubStepIndicator, s_iStepCount> m_aSteps;
};
