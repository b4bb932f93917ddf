/*
 * Turns engine input events into one frame's flags for the tuning menu. ReadFromInput addresses
 * each event by its offset from FIRST_EVENT, so the offsets here must match the event numbers
 * listed beside the flags.
 */
#include "Common/Racing/SettingMgr/RcSettingMenuKeys.h"

#include "Corvane/Input/InputManager.h"

namespace
{

bool IsActive(int iEvent)
{
    using Corvane::Input::InputManager;
    return InputManager::GetInstance().GetEventState(iEvent, InputManager::s_iAnyPlayer) != 0;
}

// An action with two events: either one sets it.
bool IsEitherActive(int iEvent)
{
    return IsActive(iEvent) || IsActive(iEvent + 1);
}

} // namespace

RcSettingMenuKeys RcSettingMenuKeys::ReadFromInput()
{
    RcSettingMenuKeys oKeys;
    oKeys.m_bToggle = ReadToggle();
    oKeys.m_bWrite = IsActive(FIRST_EVENT + 1);
    // Paired actions take two neighbouring events: offset 2 covers 202 and 203, so the next action
    // starts at offset 4.
    oKeys.m_bUp = IsEitherActive(FIRST_EVENT + 2);
    oKeys.m_bDown = IsEitherActive(FIRST_EVENT + 4);
    oKeys.m_bUpHeld = IsEitherActive(FIRST_EVENT + 6);
    oKeys.m_bDownHeld = IsEitherActive(FIRST_EVENT + 8);
    oKeys.m_bCollapse = IsEitherActive(FIRST_EVENT + 10);
    oKeys.m_bExpand = IsEitherActive(FIRST_EVENT + 12);
    oKeys.m_bIncrease = IsEitherActive(FIRST_EVENT + 14);
    oKeys.m_bDecrease = IsEitherActive(FIRST_EVENT + 16);
    oKeys.m_bDouble = IsActive(FIRST_EVENT + 18);
    oKeys.m_bHalve = IsActive(FIRST_EVENT + 19);
    return oKeys;
}

bool RcSettingMenuKeys::ReadToggle()
{
    return IsActive(FIRST_EVENT);
}

void RcSettingMenuKeys::SpendLineKeys()
{
    // The up and down flags stay set, because the manager still reads them after the walk.
    m_bCollapse = false;
    m_bExpand = false;
    m_bIncrease = false;
    m_bDecrease = false;
    m_bDouble = false;
    m_bHalve = false;
}
