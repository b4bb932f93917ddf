/*
 * Builds the menus' head page and drives its five step indicators. Create loads the movie through
 * FlashPage::Create, then binds the label pairs and, in BindSteps, a main and a shadow clip for
 * each step; these parts need the root that the first call made. SetSubSteps works out one target
 * state for each indicator and gives it to both clips, so that the shadow follows the main one.
 */
#include "Sources/FrontEnd/TitlePage.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/MoveSubStepClip.h"
#include "Sources/FrontEnd/PauseOnIdle.h"

#include <string>

using namespace Corvane;

namespace
{

constexpr int s_iShadowBlendMode = 5;

int BindSymbolPair(ShadowedLabel& oLabel, const Graphics::FlashRenderer& oRoot, const std::string& sName)
{
    // SetLabels refuses a null, so a symbol missing on either side leaves the pair unset and gives
    // CV_E_FAILED.
    return oLabel.SetLabels(Graphics::HudNodeCast<Graphics::HudTextLabel>(oRoot.GetSymbol(sName)),
                            Graphics::HudNodeCast<Graphics::HudTextLabel>(oRoot.GetSymbol(sName + "_S")));
}

// The indicator clip of that symbol name, parked on "idle"; false when the page's movie lacks it.
bool BindClip(SubStepClip& oClip, const Graphics::FlashRenderer& oRoot, const std::string& sName)
{
    oClip.m_pClip = Graphics::HudNodeCast<Graphics::FlashRenderer>(oRoot.GetSymbol(sName));
    oClip.m_eState = E_SUBSTEP_OFF;
    if (oClip.m_pClip == nullptr)
    {
        return false;
    }
    PauseOnIdle(oClip.m_pClip);
    return true;
}

// The target state of indicator uIndex of five, the first rule that holds winning. Unsigned: a sequence of
// more than five steps stops every indicator.
SubStepState TargetState(unsigned uIndex, unsigned uFirst, unsigned uPosition)
{
    // Order decides: with uFirst 2 and uPosition 3, indicators 0 and 1 are stopped, 2 is half, 3
    // is on and 4 shows the flag. The current-step test stands before the flag, so the last
    // indicator is on once it is the current one.
    if (uIndex < uFirst)
    {
        return E_SUBSTEP_STOPPED;
    }
    if (uIndex < uPosition)
    {
        return E_SUBSTEP_HALF;
    }
    if (uIndex == uPosition)
    {
        return E_SUBSTEP_ON;
    }
    return uIndex == TitlePage::s_iStepCount - 1 ? E_SUBSTEP_FLAG : E_SUBSTEP_OFF;
}

} // namespace

int TitlePage::Create(Graphics::HudNode* pParent, const char* szPath, int iDepth)
{
    if (const int iResult = FlashPage::Create(pParent, szPath, iDepth))
    {
        return iResult;
    }
    const Graphics::FlashRenderer& oRoot = *GetRoot();
    if (BindSymbolPair(m_xTitle, oRoot, "TXT_Title") || BindSymbolPair(m_xSubtitle, oRoot, "TXT_SubTitle"))
    {
        return CV_E_FAILED;
    }
    if (const int iResult = BindSteps())
    {
        return iResult;
    }
    if (const int iResult = m_xPressStart.Bind(GetRoot(), "TXT_PressStart"))
    {
        return iResult;
    }
    m_xPressStart.SetText(MenuText("FIRSTSCREEN_PC"));
    return 0;
}

int TitlePage::BindSteps()
{
    const Graphics::FlashRenderer& oRoot = *GetRoot();
    for (int iStep = 0; iStep < s_iStepCount; ++iStep)
    {
        const std::string sName = "SubStep" + std::to_string(iStep + 1);
        SubStepIndicator& oStep = m_aSteps[static_cast<std::size_t>(iStep)];
        if (!BindClip(oStep.m_oMain, oRoot, sName) || !BindClip(oStep.m_oShadow, oRoot, sName + "_S"))
        {
            return CV_E_FAILED;
        }
        oStep.m_oShadow.m_pClip->SetBlendMode(s_iShadowBlendMode);
    }
    return 0;
}

void TitlePage::SetSubSteps(TitlePage& oPage, int iCurrent, int iCount)
{
    // The sequence is pushed to the right end: step 1 of 3 gives iFirst 2 and iPosition 3.
    const int iFirst = s_iStepCount - iCount;
    const int iPosition = iCurrent + iFirst;
    for (unsigned uStep = 0; uStep < s_iStepCount; ++uStep)
    {
        SubStepIndicator& oStep = oPage.m_aSteps[uStep];
        // -1 needs its own case: as an unsigned number it would be the largest, and with iFirst 0
        // every indicator would come out half.
        const SubStepState eTarget = iPosition == -1 ? E_SUBSTEP_STOPPED
                                                     : TargetState(uStep, static_cast<unsigned>(iFirst),
                                                                   static_cast<unsigned>(iPosition));
        MoveSubStepClip(oStep.m_oMain, eTarget);
        MoveSubStepClip(oStep.m_oShadow, eTarget);
    }
}
