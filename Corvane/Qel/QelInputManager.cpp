#include "Corvane/Qel/QelInputManager.h"

namespace Corvane
{

QelInputManager& QelInputManager::GetInstance()
{
    static QelInputManager s_oManager;
    return s_oManager;
}

void QelInputManager::DoVibration(int iPad, int iSpeed, int iMotor, float fScale)
{
    m_vVibrations.push_back(Vibration{iPad, iSpeed, iMotor, fScale});
}

} // namespace Corvane
