/*
 * Gives each test an engine with folders of its own and undoes the changes in two stages. TearDown
 * resets the singletons, while the settings taken at construction return only in the destructor
 * through PutBack. The two stages cover different state, so something new that a test can change
 * must be added to the stage it belongs to.
 */
#include "tests/Support/EngineFixture.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"
#include "Corvane/Graphics/SafeArea.h"
#include "Corvane/Graphics/SkinsetManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"

namespace Corvane::Core::Testing
{

namespace
{

// The engine's singletons back in their start-up state (menus read from a file stay known).
void ResetSingletons()
{
    GameServices::ObjectFactory::GetInstance().UnregisterAll();
    Audio::AudioDriver::DestroyInstance();
    // The host is destroyed, not reset, so that CreateInstance in the next SetUp begins without
    // the globals of the last test.
    LuaScript::DestroyInstance();
    Input::InputManager::GetInstance().Reset();
    Game::MessageBoxManager::GetInstance().Reset();
    QelScriptEventManager::GetInstance().Clear();
    QelGuiManager::GetInstance().Reset();
    QelGameContext& oContext = QelGameContext::GetInstance();
    oContext.RestartClock();
    oContext.SetEditorMode(false);
    oContext.SetPlayFromEditor(false);
    oContext.GetRenderer()->ResetDisplay();
    Graphics::FlashResourceManager::GetInstance().ClearLoadFailures();
    Graphics::FontManager::GetInstance().ClearLoadFailures();
    Graphics::SkinsetManager::GetInstance().ClearLoadFailures();
    Graphics::GetMaterialManager()->ClearLoadFailures();
    QelInputManager::GetInstance().ClearStartButtonCallbacks();
    QelInputManager::GetInstance().ClearButtonCallbacks();
    QelInputManager::GetInstance().ResetCapture();
    GuiLog::GetInstance().StopCapture();
    Graphics::RenderUtils::ClearFrame();
    Graphics::RenderUtilsInterface::ClearFrame();
    GameServices::GizmoManager::ClearFrame();
    GameServices::EditorNotifier::ClearRecord();
    MenuDebug::Clear();
    DataCheck::SetAssertAnswer(0);
}

} // namespace

void EngineFixture::SetUp()
{
    // Comes first so that checks raised by the rest of SetUp are already silenced.
    m_oQuietChecks.emplace();
    FileSystemController& oFiles = FileSystemController::GetInstance();
    oFiles.SetDataFolder(m_oData.GetPath());
    oFiles.SetProfileFolder(m_oProfile.GetPath());
    LuaScript::CreateInstance();
}

void EngineFixture::TearDown()
{
    // Runs while the checks are still quiet, so whatever the reset itself reports is not logged.
    ResetSingletons();
    m_oQuietChecks.reset();
}

void EngineFixture::UseSampleData()
{
    // Call it after SetUp, which would otherwise point the data folder back at m_oData. The
    // profile folder stays the test's own.
    FileSystemController::GetInstance().SetDataFolder(GetSampleData());
}

std::filesystem::path EngineFixture::GetSampleData()
{
    // The path is passed on as it is; nothing here checks that the folder exists.
    return GW_SAMPLE_DATA;
}

EngineFixture::Settings EngineFixture::TakeSettings()
{
    const FileSystemController& oFiles = FileSystemController::GetInstance();
    // The values are matched to the members of Settings by position. Several neighbours have the
    // same type, the level names and the two glyph callbacks among them, so a swapped pair would
    // compile and be put back in the wrong place. A new setting needs a member, a value here and a
    // line in PutBack.
    return Settings{oFiles.GetDataFolder(),
                    oFiles.GetProfileFolder(),
                    Game::GameEngine::s_sGameName,
                    QelGameEngine::s_sDefaultRuntime,
                    QelGameEngine::s_sDefaultLevel,
                    QelGameEngine::s_sFirstLevel,
                    QelGameEngine::s_iPlayers,
                    Graphics::HudTextLabel::g_pHasToShowGUIWin32Callback,
                    Graphics::HudTextLabel::g_pHasToShowGUIWheelCallback,
                    Graphics::HudTextLabel::g_pGetStringFromInputCallback,
                    Graphics::g_fSafeArea};
}

void EngineFixture::PutBack(const Settings& oSettings)
{
    // The destructor's body runs before the fixture's members are destroyed, so the engine has
    // left the temporary folders by the time m_oData and m_oProfile go. What returns is the state
    // found at construction, not a fixed default.
    FileSystemController& oFiles = FileSystemController::GetInstance();
    oFiles.SetDataFolder(oSettings.m_oDataFolder);
    oFiles.SetProfileFolder(oSettings.m_oProfileFolder);
    Game::GameEngine::s_sGameName = oSettings.m_sGameName;
    QelGameEngine::s_sDefaultRuntime = oSettings.m_sDefaultRuntime;
    QelGameEngine::s_sDefaultLevel = oSettings.m_sDefaultLevel;
    QelGameEngine::s_sFirstLevel = oSettings.m_sFirstLevel;
    QelGameEngine::s_iPlayers = oSettings.m_iPlayers;
    Graphics::HudTextLabel::g_pHasToShowGUIWin32Callback = oSettings.m_pWin32Glyphs;
    Graphics::HudTextLabel::g_pHasToShowGUIWheelCallback = oSettings.m_pWheelGlyphs;
    Graphics::HudTextLabel::g_pGetStringFromInputCallback = oSettings.m_pInputText;
    Graphics::g_fSafeArea = oSettings.m_fSafeArea;
}

} // namespace Corvane::Core::Testing
