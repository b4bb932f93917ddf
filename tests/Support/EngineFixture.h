#pragma once
// The fixture of tests that run engine code on data. SetUp silences the data check and clears its reports,
// points the data folder and the profile folder at folders of the test's own and starts the Lua host.
// TearDown puts back what the engine keeps per process, whichever of it the test changed: the Lua host and
// the audio driver gone, no class registered, the input, the start-button callbacks, the message boxes, the
// timed events, the menus and the game context's clock, editor mode and play-from-editor flag at their
// start-up state, the developer menu empty, no injected load failure, the GUI log not captured, no debug
// text, lines or gizmos, no editor notice, the engine's start-up settings that a game engine's constructor
// sets (first level, players, game name, glyph callbacks, safe area) and the folders as they were, the data
// check logging again with no reports. A test derives its fixture from it and calls its SetUp and TearDown
// first when it has its own.

#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Corvane::Core::Testing
{

class EngineFixture : public testing::Test
{
protected:
    // The settings are taken before anything of the derived fixture is made (an engine object member sets
    // them in its constructor) and put back after everything of it is gone.
    EngineFixture() : m_oSettings(TakeSettings()) {}
    ~EngineFixture() override { PutBack(m_oSettings); }

    void SetUp() override;
    void TearDown() override;

    // The data folder becomes the sample game data instead of m_oData (for tests that read the game's own
    // files and write none).
    static void UseSampleData();
    static std::filesystem::path GetSampleData();

    TempFolder m_oData;    // the data folder until UseSampleData
    TempFolder m_oProfile; // the profile folder

private:
    // The process-wide settings that outlive an engine object, as they were before the test.
    struct Settings
    {
        std::filesystem::path m_oDataFolder;
        std::filesystem::path m_oProfileFolder;
        std::string m_sGameName;
        std::string m_sDefaultRuntime;
        std::string m_sDefaultLevel;
        std::string m_sFirstLevel;
        int m_iPlayers = 0;
        Graphics::HudTextLabel::GlyphCallback m_pWin32Glyphs = nullptr;
        Graphics::HudTextLabel::GlyphCallback m_pWheelGlyphs = nullptr;
        Graphics::HudTextLabel::InputTextCallback m_pInputText = nullptr;
        float m_fSafeArea = 0.0f;
    };
    static Settings TakeSettings();
    static void PutBack(const Settings& oSettings);

    Settings m_oSettings;
    // Made in SetUp, after the derived fixture's members, and gone in TearDown.
    std::optional<QuietDataChecks> m_oQuietChecks;
};

} // namespace Corvane::Core::Testing
