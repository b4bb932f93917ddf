#pragma once
// One line of a player's lap table: the line's movie and its six labels (the lap's name and time, its best
// lap mark, the total's name and time, the best time mark). Bound once to a line symbol of the table's
// "Array" and kept by the player's panel; the symbols belong to the movie.

namespace Corvane::Graphics
{
class FlashRenderer;
class HudTextLabel;
} // namespace Corvane::Graphics

struct LapLine
{
    // Finds "TXT_Lap" and "TXT_Lap_Best" (both set to fit on one line), "TXT_Timer", "TXT_TOTAL",
    // "TXT_TOTAL_Timer" and "TXT_Timer_Best" in the symbol: 0, or CV_E_FAILED for a null symbol or at the
    // first label missing (what was found before stays).
    int Bind(Corvane::Graphics::FlashRenderer* pSymbol);

    Corvane::Graphics::FlashRenderer* m_pLine = nullptr;
    Corvane::Graphics::HudTextLabel* m_pTimer = nullptr;
    Corvane::Graphics::HudTextLabel* m_pLapBest = nullptr;
    Corvane::Graphics::HudTextLabel* m_pLap = nullptr;
    Corvane::Graphics::HudTextLabel* m_pTotal = nullptr;
    Corvane::Graphics::HudTextLabel* m_pTotalTimer = nullptr;
    Corvane::Graphics::HudTextLabel* m_pTimerBest = nullptr;
};
