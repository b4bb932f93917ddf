/*
 * Drives menu levels through the real engine with scripted pad input. SetUp registers the
 * components and binds the Lua functions before a test loads a level. Presses then go through the
 * input manager, one engine frame at a time.
 */
#include "tests/Support/Game/MenuLevelFixture.h"

#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Input/InputManager.h"
#include "Sources/FrontEnd/GwMain.h"

#include <gtest/gtest.h>

using namespace Corvane;

void MenuLevelFixture::SetUp()
{
    GameStartFixture::SetUp();
    m_pEngine->RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    Core::LUAEngine oLua(Core::LuaScript::GetInstance()->GetState());
    ASSERT_EQ(m_pEngine->BindLuaFunctions(&oLua), 0);
}

void MenuLevelFixture::TearDown()
{
    // The level goes while the base fixture's engine is still there.
    m_pEngine->UnloadLevel();
    GameStartFixture::TearDown();
}

void MenuLevelFixture::LoadMenuLevel()
{
    LoadLevelFile(m_pEngine->GetMainLevel().c_str());
    ASSERT_NE(g_pGwMain, nullptr);
}

void MenuLevelFixture::LoadLevelFile(const char* szPath)
{
    m_pEngine->UnloadLevel();
    testing::internal::CaptureStdout();
    const int iResult = m_pEngine->LoadLevel(Core::VirtualPath(szPath));
    // Ends the capture before the assertion, which would otherwise return with stdout still
    // captured.
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(iResult, 0) << szPath;
}

void MenuLevelFixture::PressOnPad(std::initializer_list<int> lPressed, int iPad)
{
    constexpr int s_iSkippedFrameCap = 200;
    // The controller is tested anew each time, as a frame may remove it. After 200 skipped frames
    // the press is sent anyway.
    for (int iFrame = 0; g_pGwMain != nullptr && g_pGwMain->IsInputSkipped() && iFrame < s_iSkippedFrameCap;
         ++iFrame)
    {
        RunPadFrame({}, iPad);
    }
    RunPadFrame(lPressed, iPad);
}

void MenuLevelFixture::RunPadFrame(std::initializer_list<int> lPressed, int iPad)
{
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // Begins the input frame before pressing, so the presses belong to the frame the engine runs
    // next.
    oInput.BeginFrame();
    for (const int iEvent : lPressed)
    {
        oInput.PressEvent(iEvent, iPad);
    }
    m_pEngine->RunFrame(s_fFrame);
    for (const int iEvent : lPressed)
    {
        oInput.ReleaseEvent(iEvent, iPad);
    }
}
