#pragma once
// One of the title page's five step indicators: a clip and its shadow twin, each with the state it was
// played to last. Plain records owned by the title page; the clips belong to the page's Flash renderer.

namespace Corvane::Graphics
{
class FlashRenderer;
}

// What an indicator clip shows: no step, a step done, the current step, no longer in use, the last step.
enum SubStepState
{
    E_SUBSTEP_OFF = 0,
    E_SUBSTEP_HALF = 1,
    E_SUBSTEP_ON = 2,
    E_SUBSTEP_STOPPED = 3,
    E_SUBSTEP_FLAG = 4
};

struct SubStepClip
{
    Corvane::Graphics::FlashRenderer* m_pClip = nullptr; // null until the page is built
    SubStepState m_eState = E_SUBSTEP_OFF;               // the state the clip was played to last
};

struct SubStepIndicator
{
    SubStepClip m_oMain;
    SubStepClip m_oShadow;
};
