#pragma once
// The race description box of the championship race selection: over the shared popup background, five
// lines (difficulty, ground, length, laps, record time: the symbols "Infos1" to "Infos5", each a title and
// a value) and the Back prompt. Built hidden when the championship screens start, shown and filled for the
// highlighted race by the screen library, taken out of the HUD when they stop. Main thread.

#include "Sources/FrontEnd/FlashPage.h"
#include "Sources/FrontEnd/ShadowedLabel.h"

#include <array>
#include <string>

class ChampionshipRaceInfoPopup : public FlashPage
{
public:
    static constexpr int s_iLineCount = 5;

    // Takes the background, then the page root, each when there is one.
    void Unlink() override;
    // The background at iLayer + 1 and the page at iLayer in the HUD's list of every view, then the lines,
    // their titles and the prompt; hidden. 0, or the first failure's code (CV_E_FAILED for a missing symbol
    // or label pair); what was built before a failure stays.
    virtual int Build(const char* szPath, int iLayer);
    // Lines 0 to 4; any other line is ignored.
    virtual void SetInfoTitle(int iLine, const std::u16string& sText);
    virtual void SetInfoValue(int iLine, const std::u16string& sText);
    // The page root and the background, each when there is one.
    virtual void SetVisible(bool bVisible);
    // Shows the box and fills its values for race iRace of the current championship; the lines the race
    // table cannot tell (a level it does not know) stay as they were, and so does the ground line for a
    // ground kind it has no text for. Nothing more without a current championship or such a race.
    virtual void ShowRaceInfo(int iRace);

    Corvane::Graphics::FlashRenderer* GetBackground() const { return m_pBackground.Get(); }
    ShadowedLabel& GetTitle(int iLine) { return m_axTitles[static_cast<std::size_t>(iLine)]; }
    ShadowedLabel& GetValue(int iLine) { return m_axValues[static_cast<std::size_t>(iLine)]; }
    ShadowedLabel& GetValidate() { return m_xValidate; }

private:
    static bool IsLine(int iLine) { return iLine >= 0 && iLine < s_iLineCount; }
    int BindLines();

    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pBackground;
    std::array<Corvane::Graphics::FlashRenderer*, s_iLineCount> m_apInfos{};
    std::array<ShadowedLabel, s_iLineCount> m_axTitles;
    std::array<ShadowedLabel, s_iLineCount> m_axValues;
    ShadowedLabel m_xValidate;
};
