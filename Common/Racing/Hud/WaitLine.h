#pragma once
// One player's line of the online wait screen: the line's movie with the player's name and status, and the
// stamp that marks the local player. Bound once to the wait screen's movie by the player's panel, which
// keeps it and fills it while a network race loads; the symbols belong to the movie.

#include "Common/Racing/Hud/LabelPair.h"

#include <cstdint>

namespace Corvane::Graphics
{
class FlashRenderer;
class HudTextLabel;
} // namespace Corvane::Graphics

struct WaitLine
{
    // Binds line iIndex (0-based; its symbols are numbered iIndex + 1): "StampN" (its "TXT_Player" gets
    // the first player's short name, the stamp is hidden), "PlayerN" with its pair "TXT_Name" and its label
    // "TXT_Info_Player". 0, or CV_E_FAILED at the first symbol missing.
    int Bind(int iIndex, Corvane::Graphics::FlashRenderer* pWaitScreen);

    Corvane::Graphics::FlashRenderer* m_pPlayer = nullptr;
    Corvane::Graphics::HudTextLabel* m_pInfo = nullptr;
    Corvane::Graphics::FlashRenderer* m_pStamp = nullptr;
    LabelPair m_xName;
    std::uint8_t m_uSlot = 0; // the network player slot shown; 4 for a player who left
};
