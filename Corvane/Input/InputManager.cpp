#include "Corvane/Input/InputManager.h"

namespace Corvane::Input
{

namespace
{

bool IsPlayer(int iPlayer)
{
    return iPlayer >= 0 && iPlayer < InputManager::s_iMaxPlayers;
}

bool IsPad(int iPad)
{
    return iPad >= 0 && iPad < InputManager::s_iMaxPads;
}

} // namespace

InputManager& InputManager::GetInstance()
{
    static InputManager s_oManager;
    return s_oManager;
}

InputManager::InputManager()
{
    for (int i = 0; i < s_iMaxPlayers; ++i)
    {
        m_aPlayerPad[i] = i < s_iMaxPads ? i : -1;
    }
}

int InputManager::GetLastFamilyUsed(int iPlayer) const
{
    return IsPlayer(iPlayer) ? m_aLastFamily[iPlayer] : E_FAMILY_NONE;
}

void InputManager::SetLastFamilyUsed(int iPlayer, int iFamily)
{
    if (IsPlayer(iPlayer))
    {
        m_aLastFamily[iPlayer] = iFamily;
    }
}

int InputManager::GetPlayerPad(int iPlayer) const
{
    return IsPlayer(iPlayer) ? m_aPlayerPad[iPlayer] : -1;
}

void InputManager::SetPlayerPad(int iPlayer, int iPad)
{
    if (IsPlayer(iPlayer))
    {
        m_aPlayerPad[iPlayer] = IsPad(iPad) ? iPad : -1;
    }
}

int InputManager::GetPadType(int iPad) const
{
    return IsPad(iPad) ? m_aPadType[iPad] : E_PAD_NONE;
}

void InputManager::SetPadType(int iPad, int iType)
{
    if (IsPad(iPad))
    {
        m_aPadType[iPad] = iType;
    }
}

float InputManager::GetVibrationScale(int iPad) const
{
    return IsPad(iPad) ? m_aVibrationScale[iPad] : 0.0f;
}

void InputManager::SetVibrationScale(int iPad, float fScale)
{
    if (IsPad(iPad))
    {
        m_aVibrationScale[iPad] = fScale;
    }
}

} // namespace Corvane::Input
