#pragma once
// The engine's pad services beyond the input state of Input::InputManager: vibrations played on a pad.
// Headless: each vibration is recorded (pad, speed, motor, scale) for tests, nothing shakes. One manager
// per process, main thread.

#include <vector>

namespace Corvane
{

class QelInputManager
{
public:
    struct Vibration
    {
        int m_iPad;
        int m_iSpeed;
        int m_iMotor;
        float m_fScale; // the pad's vibration scale the vibration plays with
    };

    static QelInputManager& GetInstance();

    void DoVibration(int iPad, int iSpeed, int iMotor, float fScale);
    const std::vector<Vibration>& GetVibrations() const { return m_vVibrations; }
    void ClearVibrations() { m_vVibrations.clear(); }

private:
    QelInputManager() = default;

    std::vector<Vibration> m_vVibrations;
};

} // namespace Corvane
