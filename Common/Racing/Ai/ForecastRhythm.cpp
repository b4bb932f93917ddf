/*
 * Sums frame times between forecasts: a skipped 0.016 s plus 0.018 s gives fElapsed 0.034.
 */
#include "Common/Racing/Ai/ForecastRhythm.h"

bool ForecastRhythm::Advance(float fFrameTime, float& fElapsed)
{
    m_fElapsed += fFrameTime;
    const bool bForecast = m_iFrame == 0;
    m_iFrame = (m_iFrame + 1) % FRAMES_PER_FORECAST;
    if (!bForecast)
    {
        return false;
    }
    fElapsed = m_fElapsed;
    m_fElapsed = 0.0f;
    return true;
}
