#pragma once
// Which frames the computer drivers' forecast runs on: every second one, over the time since the last
// forecast; the pilots drive on its sums in between. The drivers' capsules move little in a frame, and
// the forecast with the borders it reads is a large part of their cost. Kept by the AI manager.

class ForecastRhythm
{
public:
    static constexpr int FRAMES_PER_FORECAST = 2;

    // Counts a frame of fFrameTime seconds. True when the frame forecasts (the first one does), and then
    // fElapsed is the time since the last forecast (s), this frame's included.
    bool Advance(float fFrameTime, float& fElapsed);

private:
    int m_iFrame = 0;        // the next frame's place in the rhythm: 0 forecasts
    float m_fElapsed = 0.0f; // s counted since the last forecast
};
