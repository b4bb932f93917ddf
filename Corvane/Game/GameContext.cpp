#include "Corvane/Game/GameContext.h"

namespace Corvane::Game
{

void GameContext::BeginFrame(float fStep, bool bPaused)
{
    m_fUnmodifiedTime = fStep;
    m_fFrameTime = bPaused ? 0.0f : fStep;
    m_dTime += m_fFrameTime;
    ++m_iFrameIndex;
}

} // namespace Corvane::Game
