#pragma once
// The options screen's video page: the display modes the adapter offers, and a pending choice of mode,
// fullscreen, shadow quality and SSAO that Validate applies to the renderer and the box
// "ValidateVideoChanges" keeps (written to the user settings file, which the engine reads at its next
// start) or reverts. The page's Lua functions reach it through the front end (GwMain), which owns it.
// Main thread: Lua calls and the box's answers.

#include <string>
#include <vector>

namespace Corvane::Game
{
class Renderer;
}

class GwVideoOptions
{
public:
    // The shadow choices and the deferred pass's quality each stands for.
    enum ShadowChoice
    {
        E_SHADOW_LOW = 1,
        E_SHADOW_MEDIUM = 2,
        E_SHADOW_HIGH = 3,
    };
    static constexpr const char* s_szBoxName = "ValidateVideoChanges";

    // The mode list (32-bit modes of adapter 0, its last first) with the display's mode selected, and the
    // pending and saved values from the engine.
    void InitVideoOptions();
    // Applies a changed choice and asks to keep it. Always 0, as the page expects; a failed apply is
    // reported and changes nothing more.
    int ValidateVideoOptions();
    // The selected mode's text, "1280x720 60 Hz"; empty without modes.
    std::u16string GetResolutionName() const;
    // Next and previous mode, wrapping; nothing without modes.
    void IncrementResolutionIndex();
    void DecrementResolutionIndex();
    std::u16string GetFullScreenState() const;
    void ChangeFullScreenState() { m_bFullscreen = !m_bFullscreen; }
    std::u16string GetSQualityState() const;
    void IncrementSQualityIndex();
    void DecrementSQualityIndex();
    std::u16string GetSSAOState() const;
    void ChangeSSAOState() { m_bSSAO = !m_bSSAO; }
    // The box's keep answer: rewrites the user settings file with the pending choice. True when it wrote;
    // every failure is reported and leaves the file as it was.
    bool WriteUserSettings();
    // The box's revert answer: the values InitVideoOptions saved go back to the renderer.
    void RevertVideoOptions();
    // The box's keep answer as a callback: the write's own failures are reported by it.
    void KeepVideoOptions() { WriteUserSettings(); }

    // Once the page was opened: `video mode="1280x720 60 Hz" fullscreen="No" shadows="Medium" ssao="Yes"`
    // and a line break, the pending choice as the page shows it.
    void AppendGuiDump(std::string& sOut) const;

    // The choice for the deferred pass's quality, and the quality a choice applies.
    static int ShadowChoiceOf(int iQuality);
    static int ShadowQualityOf(int iChoice);

    const std::vector<std::string>& GetModeNames() const { return m_vModeNames; }
    int GetSelectedMode() const { return m_iSelectedMode; }
    int GetShadowChoice() const { return m_iShadowChoice; }

private:
    struct Mode
    {
        int m_iWidth = 0;
        int m_iHeight = 0;
        int m_iRefreshRate = 0;
    };
    // The mode a name gives back; false when the name is no "%dx%d %d Hz" text (or there is none).
    bool ReadMode(int iIndex, Mode& oOut) const;
    // The whole new settings text from the old one; false when the old one is no table text.
    bool BuildSettingsText(const std::string& sOld, const Mode& oMode, std::string& sOut) const;
    static void ApplyPasses(Corvane::Game::Renderer& oRenderer, bool bSSAO, int iShadowChoice);

    bool m_bInitialised = false;           // the page was opened
    std::vector<std::string> m_vModeNames; // "%dx%d %d Hz" of each listed mode
    int m_iSelectedMode = 0;
    bool m_bFullscreen = false;
    int m_iShadowChoice = E_SHADOW_MEDIUM;
    bool m_bSSAO = true;
    int m_iSavedMode = 0;
    bool m_bSavedFullscreen = false;
    int m_iSavedShadowChoice = E_SHADOW_MEDIUM;
    bool m_bSavedSSAO = true;
};
