#include "Sources/FrontEnd/MoveSubStepClip.h"

#include "Corvane/Graphics/FlashRenderer.h"

namespace
{

// The clip label that takes a clip from a state (column) to a target (row); null for a stop, "" for no
// change.
const char* TransitionLabel(SubStepState eTarget, SubStepState eFrom)
{
    static const char* const s_aaszLabels[5][5] = {
        /* Off */ {"", "half-off", "on-off", "half-off", "on-off"},
        /* Half */ {"off-half", "", "on-half", "off-half", "on-half"},
        /* On */ {"off-on", "half-on", "", "off-on", "on-off"},
        /* Stopped */ {nullptr, nullptr, nullptr, "", nullptr},
        /* Flag */ {"flag", "flag", "flag", "flag", ""},
    };
    return s_aaszLabels[eTarget][eFrom];
}

} // namespace

void MoveSubStepClip(SubStepClip& oClip, SubStepState eTarget)
{
    if (oClip.m_eState == eTarget)
    {
        return;
    }
    const SubStepState eFrom = oClip.m_eState;
    oClip.m_eState = eTarget;
    if (oClip.m_pClip == nullptr)
    {
        return;
    }
    if (const char* szLabel = TransitionLabel(eTarget, eFrom))
    {
        oClip.m_pClip->AutoPlay(szLabel);
    }
    else
    {
        oClip.m_pClip->Stop();
    }
}
