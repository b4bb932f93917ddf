#pragma once
// The options box of the race-mode screen: a page over the shared popup background
// ("DATA:/GUI/FLASH/MENUS/BACKGROUND.FLS", node "BACKGROUNDPOPUP"), with three information lines (title,
// value, selector: the symbols "Infos1", "Infos2" and "Infos") and a Validate prompt. It starts hidden; the
// front-end controller plays it, moves its highlight and hides it, and shows its background alone behind
// other screens. Main thread.

#include "Sources/FrontEnd/FlashPage.h"
#include "Sources/FrontEnd/ShadowedLabel.h"

#include <array>
#include <string>

class PopupPage : public FlashPage
{
public:
    static constexpr int s_iLineCount = 3;

    // The background under the parent at iDepth + 1, then the popup's movie at iDepth, then its lines and
    // prompt, stopping at the first failure with its code (CV_E_FAILED for a missing symbol or label pair);
    // what was built before a failure stays. The popup starts hidden.
    int Create(Corvane::Graphics::HudNode* pParent, const char* szPath, int iDepth) override;
    // Takes the background out of the HUD; the popup's own root stays.
    void Unlink() override;

    // Lines 0 to 2; any other line is ignored.
    virtual void SetInfoText(int iLine, const std::u16string& sText);
    // The line's value label shows the number, its selector label the number between "<" and ">".
    virtual void SetInfoValue(int iLine, int iValue);
    // The popup's root, then its background.
    virtual void SetVisible(bool bVisible);
    // Both renderers play "idle" (and show), then Select.
    virtual void PlayIdle(int iRaceMode, int iLine);
    // Fills and highlights the lines for the race mode with the front end's counts: the lap and opponent
    // lines (0 and 1, the given one highlighted) for modes 0, 1 and 3, the opponents alone on line 2 for the
    // others. Nothing without the front end.
    virtual void Select(int iRaceMode, int iLine);

    Corvane::Graphics::FlashRenderer* GetBackground() const { return m_pBackground.Get(); }
    Corvane::Graphics::FlashRenderer* GetInfo(int iLine) const;
    ShadowedLabel& GetTitle(int iLine) { return m_axTitles[static_cast<std::size_t>(iLine)]; }
    ShadowedLabel& GetValue(int iLine) { return m_axValues[static_cast<std::size_t>(iLine)]; }
    ShadowedLabel& GetSelector(int iLine) { return m_axSelectors[static_cast<std::size_t>(iLine)]; }
    ShadowedLabel& GetValidate() { return m_xValidate; }

private:
    static bool IsLine(int iLine) { return iLine >= 0 && iLine < s_iLineCount; }
    int BindLines();
    // The mode's opponents held within its racer bounds less the local players, compared unsigned.
    static int ClampOpponents(int iRaceMode, int iOpponents);

    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pBackground;
    std::array<Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>, s_iLineCount> m_apInfos;
    std::array<ShadowedLabel, s_iLineCount> m_axTitles;
    std::array<ShadowedLabel, s_iLineCount> m_axValues;
    std::array<ShadowedLabel, s_iLineCount> m_axSelectors;
    ShadowedLabel m_xValidate;
};
