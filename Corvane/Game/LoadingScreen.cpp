#include "Corvane/Game/LoadingScreen.h"

namespace Corvane::Game
{

int LoadingScreen::Create(GameEngine* pEngine)
{
    m_pEngine = pEngine;
    return 0;
}

} // namespace Corvane::Game
