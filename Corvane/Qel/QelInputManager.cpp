#include "Corvane/Qel/QelInputManager.h"

#include "Corvane/Input/InputManager.h"

#include <algorithm>

namespace Corvane
{

QelInputManager& QelInputManager::GetInstance()
{
    static QelInputManager s_oManager;
    return s_oManager;
}

namespace
{

float PadAxis(int iState)
{
    const float fFull = static_cast<float>(Input::InputManager::s_iFullState);
    return std::clamp(static_cast<float>(iState) / fFull, -1.0f, 1.0f);
}

} // namespace

void QelInputManager::GetPadInput(float& fX, float& fY, int iX, int iY, int)
{
    fX = PadAxis(iX);
    fY = PadAxis(iY);
}

void QelInputManager::DoVibration(int iPad, int iSpeed, int iMotor, float fScale)
{
    m_vVibrations.push_back(Vibration{iPad, iSpeed, iMotor, fScale});
}

} // namespace Corvane
