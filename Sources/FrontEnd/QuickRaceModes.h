#pragma once
// The quick race's modes: per race mode 0 to 5 the racer bounds (local players included), the lap bounds
// and the defaults the race-mode screen starts from. One table for the run, with the values below when the
// program starts; the race-mode screen and the options box read it, and the online track screen widens a
// row's racer bounds for the rest of the run. Main thread.
//
// | mode | racers min | max | default | laps min | limit | default |
// |------|------------|-----|---------|----------|-------|---------|
// | 0 race             | 2 | 10 | 10 | 1 | 11 | 3 |
// | 1 race             | 1 |  9 |  1 | 1 | 11 | 3 |
// | 2 time attack      | 1 |  1 |  1 | 0 |  0 | 0 |
// | 3 team race        | 4 | 10 | 10 | 1 | 11 | 3 |
// | 4 elimination      | 2 | 10 |  5 | 1 |  9 | 4 |
// | 5 last truck running | 2 | 10 | 5 | 0 |  0 | 0 |
//
// The laps limit is one past the highest lap count; a row whose laps are all 0 has no lap choice.

#include <cstdint>

struct QuickRaceMode
{
    std::int32_t m_iRaceType; // the row's own race mode; read by nobody
    std::int32_t m_iRacersMin;
    std::int32_t m_iRacersMax;
    std::int32_t m_iRacersDefault;
    std::int32_t m_iLapsMin;
    std::int32_t m_iLapsLimit;
    std::int32_t m_iLapsDefault;
};

class QuickRaceModes
{
public:
    static constexpr int s_iModeCount = 6;

    // The row of a race mode; null for any other mode.
    static QuickRaceMode* Find(int iMode);
};
