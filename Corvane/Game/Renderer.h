#pragma once
// The engine's renderer, headless: it draws nothing and keeps the systems the game reaches through it,
// the particle effects so far. Owned by the game context; main thread only.

#include "Corvane/Graphics/HHParticlesManager.h"

namespace Corvane::Game
{

class Renderer
{
public:
    Graphics::HHParticlesManager* GetHHFxManager() { return &m_oHHFxManager; }

private:
    Graphics::HHParticlesManager m_oHHFxManager;
};

} // namespace Corvane::Game
