#include "tests/Support/Game/MenuLevelFixture.h"

#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/GameServices/ObjectFactory.h"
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
    m_pEngine->UnloadLevel();
    GameStartFixture::TearDown();
}

void MenuLevelFixture::LoadMenuLevel()
{
    m_pEngine->UnloadLevel();
    testing::internal::CaptureStdout();
    const int iResult = m_pEngine->LoadLevel(Core::VirtualPath(m_pEngine->GetMainLevel()));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(iResult, 0);
    ASSERT_NE(g_pGwMain, nullptr);
}
