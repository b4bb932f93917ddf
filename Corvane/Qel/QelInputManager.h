#pragma once
// The engine's pad services beyond the input state of Input::InputManager: the pad's two axes as floats,
// vibrations played on a pad.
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

    // The raw event states iX and iY (Input::InputManager::GetEventState) as floats in -1 to 1, 0 for no
    // input, without a dead zone of its own. iPlayer is the player the states were read for.
    static void GetPadInput(float& fX, float& fY, int iX, int iY, int iPlayer);

    void DoVibration(int iPad, int iSpeed, int iMotor, float fScale);
    const std::vector<Vibration>& GetVibrations() const { return m_vVibrations; }
    void ClearVibrations() { m_vVibrations.clear(); }

private:
    QelInputManager() = default;

    std::vector<Vibration> m_vVibrations;
};

} // namespace Corvane
