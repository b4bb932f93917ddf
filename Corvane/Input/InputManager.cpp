/*
 * Holds the input events of the local players and answers what they read as in the current frame.
 * BindEvent sets how an event reads; PressEvent, ReleaseEvent and MovePointer change its state,
 * and GetEventState turns state and trigger kind into a scaled integer. A frame begins with
 * BeginFrame, which ends the old edges, so new input must come after it or its edges are lost.
 * Pads, families, devices and vibration scales are plain tables behind range checks.
 */
#include "Corvane/Input/InputManager.h"

#include "Corvane/Core/DataCheck.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Input
{

namespace
{

// The engine's own menu events act once per press: the menus' buttons (Info 13 and 41, the shoulder buttons
// and triggers 16 to 19 and 42 to 45, Start 20, the directions pressed 22 to 25, the player card 37,
// Validate 38, Cancel 39, Secondary 40) and the tuning keys that step. The directions held (26 to 29) read
// as button down.
constexpr int s_aMenuPressEvents[] = {13,  16,  17,  18,  19,  20,  22,  23,  24,  25,  37,  38,
                                      39,  40,  41,  42,  43,  44,  45,  200, 201, 202, 203, 204,
                                      205, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219};

bool IsEvent(int iEvent)
{
    return iEvent >= 0 && iEvent < InputManager::s_iMaxEvents;
}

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
    // The default goes in first, since filling after the loop would wipe out the press events.
    m_aTriggers.fill(InputTrigger::E_BUTTON_DOWN);
    for (const int iEvent : s_aMenuPressEvents)
    {
        m_aTriggers[iEvent] = InputTrigger::E_BUTTON_PRESS;
    }
}

// Bindings go too, so events must be bound again afterwards. The object is assigned in place, so
// references from GetInstance stay valid.
void InputManager::Reset()
{
    *this = InputManager();
}

void InputManager::BindEvent(int iEvent, const InputTrigger& oTrigger, int iDevice, int iCode, int iLast)
{
    if (CV_TEST(IsEvent(iEvent)))
    {
        // The kind is kept per event: the last binding decides how GetEventState reads it, while
        // the list keeps them all.
        m_aTriggers[iEvent] = oTrigger.GetKind();
        m_vBindings.push_back({iEvent, oTrigger.GetKind(), iDevice, iCode, iLast});
        if (oTrigger.GetKind() == InputTrigger::E_POINTER_MOVE)
        {
            m_vPointerBindings.push_back(m_vBindings.back());
        }
        if (iDevice == s_iKeyboardDevice)
        {
            m_aKeyboardCodes[iEvent] = iCode;
        }
    }
}

int InputManager::GetDevicePlayer(int iDevice) const
{
    return iDevice >= 0 && iDevice < s_iMaxDevices ? m_aDevicePlayer[static_cast<std::size_t>(iDevice)] : -1;
}

void InputManager::BindDevice(int iDevice, int iPlayer)
{
    if (iDevice >= 0 && iDevice < s_iMaxDevices && iPlayer >= 0 && iPlayer < s_iMaxPlayers)
    {
        m_aDevicePlayer[static_cast<std::size_t>(iDevice)] = iPlayer;
    }
}

void InputManager::ClearDeviceBindings(int iDevice)
{
    if (iDevice >= 0 && iDevice < s_iMaxDevices)
    {
        m_aDevicePlayer[static_cast<std::size_t>(iDevice)] = -1;
    }
}

int InputManager::GetKeyboardCode(int iEvent) const
{
    return IsEvent(iEvent) ? m_aKeyboardCodes[iEvent] : 0;
}

int InputManager::GetEventState(int iEvent, int iPlayer) const
{
    if (iPlayer == s_iAnyPlayer)
    {
        for (int i = 0; i < s_iMaxPlayers; ++i)
        {
            // The lowest player with a nonzero state wins, whatever the sign or size of the
            // others.
            if (const int iState = GetEventState(iEvent, i))
            {
                return iState;
            }
        }
        return 0;
    }
    // The analog bit is the sign bit of a 32-bit int, so such an id is negative and has to be
    // caught before IsEvent would refuse it. The trigger kind plays no part here: event 26 held at
    // 0.5 gives 16383.5, rounded to 16384.
    if (static_cast<unsigned>(iEvent) & s_uAnalogEvent)
    {
        const EventState& oAxis =
            GetEvent(static_cast<int>(static_cast<unsigned>(iEvent) & ~s_uAnalogEvent), iPlayer);
        return oAxis.m_bDown ? static_cast<int>(std::lround(oAxis.m_fValue * s_iAnalogFullState)) : 0;
    }
    const EventState& oState = GetEvent(iEvent, iPlayer);
    const InputTrigger oTrigger(IsEvent(iEvent) ? m_aTriggers[iEvent] : InputTrigger::E_BUTTON_DOWN);
    const bool bActive = oTrigger.ReadsAsPress() ? oState.m_bPressed : oState.m_bDown;
    const int iScale = oTrigger.GetKind() == InputTrigger::E_POINTER_MOVE ? s_iAnalogFullState : s_iFullState;
    // An active event can still read 0 when its value rounds to it: 0.0004 times 1000 gives 0.
    return bActive ? static_cast<int>(std::lround(oState.m_fValue * iScale)) : 0;
}

const InputManager::EventState& InputManager::GetEvent(int iEvent, int iPlayer) const
{
    static const EventState s_oUp;
    return IsEvent(iEvent) && IsPlayer(iPlayer) ? m_aEvents[iPlayer][iEvent] : s_oUp;
}

// Most frames bring no press or release: then there is no edge to end. The pointer's motion lasted its
// frame: its events go up, an edge of the new frame.
void InputManager::BeginFrame()
{
    if (!m_bEdges)
    {
        return;
    }
    m_bEdges = false;
    for (std::array<EventState, s_iMaxEvents>& aPlayerEvents : m_aEvents)
    {
        for (EventState& oState : aPlayerEvents)
        {
            oState.m_bPressed = false;
            oState.m_bReleased = false;
        }
    }
    // MovePointer marks edges through PressEvent, so the early return does not skip this. The
    // release has to follow the clearing loop, or its own edge would be erased at once; the next
    // BeginFrame ends that edge.
    if (m_bPointerMoved)
    {
        m_bPointerMoved = false;
        for (const Binding& oBinding : m_vPointerBindings)
        {
            ReleaseEvent(oBinding.m_iEvent, 0);
        }
    }
}

void InputManager::MovePointer(float fDx, float fDy)
{
    for (const Binding& oBinding : m_vPointerBindings)
    {
        const float fMove = oBinding.m_iCode == 0 ? fDx : (oBinding.m_iCode == 1 ? fDy : 0.0f);
        // NaN differs from 0 too, so it is tested apart; the clamp would pass it on to PressEvent,
        // which reports it.
        if (fMove != 0.0f && !std::isnan(fMove))
        {
            // 32 pixels give 0.5, and -200 pixels are clamped to -1.
            PressEvent(oBinding.m_iEvent, 0, std::clamp(fMove / s_fPointerFullMove, -1.0f, 1.0f));
            m_bPointerMoved = true;
        }
    }
}

bool InputManager::PressEvent(int iEvent, int iPlayer, float fValue)
{
    // Written so that a NaN value fails too.
    if (!CV_TEST(IsEvent(iEvent) && IsPlayer(iPlayer) && fValue >= -1.0f && fValue <= 1.0f))
    {
        return false;
    }
    EventState& oState = m_aEvents[iPlayer][iEvent];
    // Only a press from the up state makes an edge, so this must be worked out before m_bDown is
    // set. An edge already made in this frame is kept.
    oState.m_bPressed = oState.m_bPressed || !oState.m_bDown;
    m_bEdges = true;
    oState.m_bDown = true;
    oState.m_fValue = fValue;
    return true;
}

bool InputManager::ReleaseEvent(int iEvent, int iPlayer)
{
    if (!CV_TEST(IsEvent(iEvent) && IsPlayer(iPlayer)))
    {
        return false;
    }
    EventState& oState = m_aEvents[iPlayer][iEvent];
    // Needs m_bDown as it was before the release. m_bPressed is left alone, so a press and release
    // within one frame still read through a press trigger.
    oState.m_bReleased = oState.m_bReleased || oState.m_bDown;
    m_bEdges = true;
    oState.m_bDown = false;
    return true;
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
        // A pad out of range is stored as -1, so GetPlayerPad gives a valid pad index or -1.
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
