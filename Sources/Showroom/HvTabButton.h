#pragma once
// One tab of the showroom's tab bar: the tab's symbol in the tab-bar movie, its seven icons "Icon0" to
// "Icon6" and, for the configure tab, sub-icons 1 to 3 with their clips (clip, clip + "_s" when selected,
// clip + "_off" when disabled). Held by value by the showroom, three times (menu, infos, configure); built
// once; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <string>

class HvTabButton
{
public:
    static constexpr int s_iIconCount = 7;
    static constexpr int s_iNoSubIcon = 4; // as 0: no sub-icon selected

    // Finds the icons (each stopped), makes the tab pickable with the focus "HalvardSwitchState" of the
    // state: 0, or 0x10000 for a null tab or a missing icon (the icons found before stay).
    int Init(Corvane::Graphics::HudNode* pTab, int iState);
    // Init, then icon 0 plays from the clip (an empty clip plays nothing).
    int InitWithClip(Corvane::Graphics::HudNode* pTab, int iState, const std::string& sClip);
    // Init for state 0, the icons hidden and the caption "TXT_Menu" set (missing: 0x10000).
    int InitCaption(Corvane::Graphics::HudNode* pTab, const std::u16string& sCaption);
    // Makes icon n (1 to 3) a sub-icon: it plays its clip, keeps its names, is not pickable and takes the
    // focus "HalvardSwitchConfig" of n. Nothing for an empty clip.
    void AddSubIcon(int iIcon, const std::string& sClip);
    // Moves the selection mark to sub-icon k (others: none).
    void SelectSubIcon(int iIcon);
    // Shows sub-icon k's normal or disabled clip; disabling the selected one forgets the selection.
    void EnableSubIcon(int iIcon, bool bEnable);
    // The tab's own symbol and its sub-icons 1 to 3 take the cursor or not.
    void SetTabPickable(bool bPickable);
    void SetSubIconsPickable(bool bPickable);

    int GetState() const { return m_iState; }
    int GetSelectedSubIcon() const { return m_iSelectedSubIcon; }
    Corvane::Graphics::FlashRenderer* GetTab() const { return m_pTab.Get(); }
    Corvane::Graphics::FlashRenderer* GetIcon(int iIcon) const { return m_apIcons[iIcon].Get(); }

private:
    int m_iState = 4;
    int m_iSelectedSubIcon = 0;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pTab;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pCaption;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_apIcons[s_iIconCount];
    std::string m_asClip[4];
    std::string m_asClipSelected[4];
    std::string m_asClipOff[4];
};
