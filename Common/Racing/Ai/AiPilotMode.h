#pragma once
// The driving modes of a computer driver (AiPilot::m_iMode), chosen each frame by the AI manager.
enum AiPilotMode
{
    E_AIMODE_STOP = 0,        // waiting for the start: no steering, brake while rolling forward
    E_AIMODE_START = 1,       // race start: normal driving, the steering faded in over the start mode delay
    E_AIMODE_RAIL = 2,        // carried along the centre path kinematically; only when forced
    E_AIMODE_RACE = 3,        // normal driving
    E_AIMODE_ANTIJAM = 4,     // reversing out of a jam
    E_AIMODE_ANTIREVERSE = 5, // reversing to turn around after facing against the path
};
