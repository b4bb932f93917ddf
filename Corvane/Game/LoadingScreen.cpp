/*
 * Shows and hides one HUD node around a level load. Create makes that node hidden and must run
 * before Start or Stop can have an effect, since both do nothing while there is no root.
 */
#include "Corvane/Game/LoadingScreen.h"

#include "Corvane/Graphics/HudNodeDesc.h"
#include "Corvane/Math/Vector2.h"

namespace Corvane::Game
{

LoadingScreen::~LoadingScreen() = default;

int LoadingScreen::Create(GameEngine* pEngine)
{
    m_pEngine = pEngine;
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("LOADING_SCREEN");
    oDesc.m_vSize = Math::V_VECTOR2_2;
    oDesc.m_bVisible = false;
    m_pRoot.Reset(new Graphics::HudNode());
    return m_pRoot->Create(oDesc);
}

void LoadingScreen::Start(int /*iArgument*/)
{
    if (m_pRoot)
    {
        m_pRoot->SetVisible(true);
    }
}

void LoadingScreen::Update(float /*fFrameTime*/) {}

void LoadingScreen::Stop()
{
    if (m_pRoot)
    {
        m_pRoot->SetVisible(false);
    }
}

} // namespace Corvane::Game
