/*
 * Keeps the frame's clocks and hands out the HUD lists. BeginFrame derives game time from the
 * factor on top of the stack, so a push or pop made during a frame first shows in the next frame's
 * time.
 */
#include "Corvane/Game/GameContext.h"

#include "Corvane/Core/DataCheck.h"

#include <string>

namespace Corvane::Game
{

GameContext::GameContext()
{
    m_vHudItemLists.reserve(s_iHudPlayers + 1);
    m_vHudItemLists.emplace_back(Core::StringId("HUD_ALL_VIEWS"));
    m_vHud3DItemLists.reserve(s_iHudPlayers);
    for (int i = 0; i < s_iHudPlayers; ++i)
    {
        m_vHudItemLists.emplace_back(Core::StringId("HUD_PLAYER_" + std::to_string(i)));
        m_vHud3DItemLists.emplace_back(Core::StringId("HUD3D_PLAYER_" + std::to_string(i)));
    }
}

void GameContext::BeginFrame(float fStep, bool bPaused)
{
    m_fUnmodifiedTime = fStep;
    m_bPaused = bPaused;
    // A step of 0.02 with a factor of 0.5 gives 0.01 seconds of game time; the frame index below
    // counts paused frames too.
    m_fFrameTime = bPaused ? 0.0f : fStep * GetTimeFactor();
    m_dTime += m_fFrameTime;
    ++m_iFrameIndex;
}

void GameContext::RestartClock()
{
    m_bPaused = false;
    m_fFrameTime = 0.0f;
    m_fUnmodifiedTime = 0.0f;
    m_dTime = 0.0;
    m_iFrameIndex = 0;
    // A pop left over from before the restart now finds an empty stack and is reported.
    m_vTimeFactors.clear();
}

void GameContext::PopTimeFactor()
{
    if (CV_TEST(!m_vTimeFactors.empty()))
    {
        m_vTimeFactors.pop_back();
    }
}

Graphics::HudItemList* GameContext::GetHudItemList(int iPlayer)
{
    if (!CV_TEST(iPlayer >= -1 && iPlayer < s_iHudPlayers))
    {
        return nullptr;
    }
    // The shift makes room for the all-views list: -1 gives entry 0, player 3 gives entry 4.
    return &m_vHudItemLists[static_cast<std::size_t>(iPlayer + 1)];
}

Graphics::HudItemList* GameContext::GetHud3DItemList(int iPlayer)
{
    if (!CV_TEST(iPlayer >= 0 && iPlayer < s_iHudPlayers))
    {
        return nullptr;
    }
    return &m_vHud3DItemLists[static_cast<std::size_t>(iPlayer)];
}

} // namespace Corvane::Game
