/*
 * Drives a tab's movie and its icons: icon 0 carries the tab's own clip, icons 1 to 3 are the sub
 * icons. One of the three Init methods comes first, since the others work on the nodes it finds.
 * AddSubIcon then stores an icon's clip names, which SelectSubIcon and EnableSubIcon play, and the
 * two share the index of the selected icon.
 */
#include "Sources/Showroom/HvTabButton.h"

#include "Sources/Showroom/HvFocusBinding.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char s_szSwitchState[] = "return function () GwGameEngine.HalvardSwitchState( %d ) end";
constexpr char s_szSwitchConfig[] = "return function () GwGameEngine.HalvardSwitchConfig( %d ) end";

bool IsSubIcon(int iIcon)
{
    return iIcon >= 1 && iIcon <= 3;
}

} // namespace

int HvTabButton::Init(Graphics::HudNode* pTab, int iState)
{
    Graphics::FlashRenderer* pRenderer = Graphics::HudNodeCast<Graphics::FlashRenderer>(pTab);
    // Nothing is stored before this test, so a node of another kind leaves the button as it was.
    if (pRenderer == nullptr)
    {
        return s_iMissing;
    }
    m_pTab.Reset(pRenderer);
    m_iState = iState;
    for (int i = 0; i < s_iIconCount; ++i)
    {
        char szName[16];
        std::snprintf(szName, sizeof(szName), "Icon%d", i);
        m_apIcons[i].Reset(Graphics::HudNodeCast<Graphics::FlashRenderer>(pRenderer->GetSymbol(szName)));
        if (!m_apIcons[i])
        {
            std::fprintf(stderr, "showroom: the tab \"%s\" has no \"%s\"\n", pTab->GetName().c_str(), szName);
            return s_iMissing;
        }
        m_apIcons[i]->SetPlayStateAnim(false);
    }
    pRenderer->SetPickable(true);
    // The state is written into the script's text: state 2 binds a call of HalvardSwitchState( 2
    // ).
    HvFocusBinding::BindFocusCallbackStopped(pRenderer,
                                             HvFocusBinding::Format(s_szSwitchState, iState).c_str());
    return 0;
}

int HvTabButton::InitWithClip(Graphics::HudNode* pTab, int iState, const std::string& sClip)
{
    if (const int iResult = Init(pTab, iState))
    {
        return iResult;
    }
    if (!sClip.empty())
    {
        m_apIcons[0]->PlayThenPause(sClip, "");
    }
    return 0;
}

int HvTabButton::InitCaption(Graphics::HudNode* pTab, const std::u16string& sCaption)
{
    // State 0 is fixed here, so this tab's focus calls HalvardSwitchState( 0 ). Init still
    // requires all the icons, though they are hidden just below to leave the caption alone.
    if (const int iResult = Init(pTab, 0))
    {
        return iResult;
    }
    for (const Core::StrongPtr<Graphics::FlashRenderer>& pIcon : m_apIcons)
    {
        pIcon->SetVisible(false);
    }
    m_pCaption.Reset(Graphics::HudNodeCast<Graphics::HudTextLabel>(m_pTab->GetSymbol("TXT_Menu")));
    if (!m_pCaption)
    {
        std::fprintf(stderr, "showroom: the tab \"%s\" has no \"TXT_Menu\"\n", m_pTab->GetName().c_str());
        return s_iMissing;
    }
    m_pCaption->SetText(sCaption);
    return 0;
}

void HvTabButton::AddSubIcon(int iIcon, const std::string& sClip)
{
    if (sClip.empty() || !IsSubIcon(iIcon) || !m_apIcons[iIcon])
    {
        return;
    }
    m_apIcons[iIcon]->PlayThenPause(sClip, "");
    // The clip's name is the stem of the other two: "Rim" would give "Rim_s" when selected and
    // "Rim_off" when disabled.
    m_asClip[iIcon] = sClip;
    m_asClipSelected[iIcon] = sClip + "_s";
    m_asClipOff[iIcon] = sClip + "_off";
    // The icon can't be picked until SetSubIconsPickable(true) is called.
    m_apIcons[iIcon]->SetPickable(false);
    HvFocusBinding::BindFocusCallbackStopped(m_apIcons[iIcon].Get(),
                                             HvFocusBinding::Format(s_szSwitchConfig, iIcon).c_str());
}

void HvTabButton::SelectSubIcon(int iIcon)
{
    // Selecting the same icon again must not replay its clips.
    if (iIcon == m_iSelectedSubIcon)
    {
        return;
    }
    // The icon losing the selection gets its clips in the order selected, plain; the one gaining
    // it gets them the other way round.
    if (IsSubIcon(m_iSelectedSubIcon) && m_apIcons[m_iSelectedSubIcon])
    {
        m_apIcons[m_iSelectedSubIcon]->PlayThenPause(m_asClipSelected[m_iSelectedSubIcon],
                                                     m_asClip[m_iSelectedSubIcon]);
    }
    if (IsSubIcon(iIcon) && m_apIcons[iIcon])
    {
        m_apIcons[iIcon]->PlayThenPause(m_asClip[iIcon], m_asClipSelected[iIcon]);
    }
    // An index outside 1 to 3 is stored too, so passing one simply clears the selection.
    m_iSelectedSubIcon = iIcon;
}

void HvTabButton::EnableSubIcon(int iIcon, bool bEnable)
{
    if (!IsSubIcon(iIcon) || !m_apIcons[iIcon])
    {
        return;
    }
    m_apIcons[iIcon]->PlayThenPause(bEnable ? m_asClip[iIcon] : m_asClipOff[iIcon], "");
    // Forgetting the selection keeps the next SelectSubIcon from playing this icon's clips over
    // its "off" one, and lets the icon be selected again once enabled.
    if (!bEnable && iIcon == m_iSelectedSubIcon)
    {
        m_iSelectedSubIcon = s_iNoSubIcon;
    }
}

void HvTabButton::SetTabPickable(bool bPickable)
{
    if (m_pTab)
    {
        m_pTab->SetPickable(bPickable);
    }
}

void HvTabButton::SetSubIconsPickable(bool bPickable)
{
    // Icon 0 is left out, as picking the tab itself is set by SetTabPickable. Before Init the
    // pointers are null and the loop changes nothing.
    for (int i = 1; i <= 3; ++i)
    {
        if (m_apIcons[i])
        {
            m_apIcons[i]->SetPickable(bPickable);
        }
    }
}
