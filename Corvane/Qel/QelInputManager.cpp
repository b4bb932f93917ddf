/*
 * Keeps pad and key state between frames: start callbacks, button scripts, a vibration log and one
 * key capture. UpdateStartButtons and UpdateButtonScripts poll Input::InputManager, so they see
 * the input as it stands at the call. What they run may change the very slots or list they work
 * from, so each holds a copy first. A capture goes from StartCapture through PressKey to
 * GetCapturedKey.
 */
#include "Corvane/Qel/QelInputManager.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/Input/InputManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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
    // Divided as floats, so half of s_iFullState gives 0.5 rather than 0; a state beyond full is
    // held at 1 or -1.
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
    m_oVibrations.push_back(Vibration{iPad, iSpeed, iMotor, fScale});
}

void QelInputManager::SetStartButtonCallback(Core::StrongPtr<Core::CallbackBase> pCallback, int iIndex)
{
    if (iIndex >= 0 && iIndex < s_iStartCallbackCount)
    {
        m_apStartCallbacks[static_cast<std::size_t>(iIndex)] = std::move(pCallback);
    }
}

void QelInputManager::UnregisterCallback(int iIndex)
{
    // A null reference in the slot is what counts as unregistered, and the index check is shared
    // with the setter.
    SetStartButtonCallback(nullptr, iIndex);
}

bool QelInputManager::IsCallbackRegistered(int iIndex) const
{
    return iIndex >= 0 && iIndex < s_iStartCallbackCount &&
           m_apStartCallbacks[static_cast<std::size_t>(iIndex)];
}

void QelInputManager::UpdateStartButtons()
{
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (int iPad = 0; iPad < Input::InputManager::s_iMaxPads; ++iPad)
    {
        if (oInput.GetEventState(s_iStartEvent, iPad) == 0)
        {
            continue;
        }
        // While callback 0 is registered, callback 1 is not tried, even when callback 0 refuses
        // the press. The slots are checked anew for each pad: if pads 0 and 2 press in one frame
        // and callback 0 handles pad 0, pad 2 already reaches callback 1.
        if (IsCallbackRegistered(0))
        {
            RunStartCallback(0);
        }
        else if (iPad != 0 && IsCallbackRegistered(1) && RunStartCallback(1))
        {
            SignInSecondPlayer(iPad);
        }
    }
}

// The slot's reference is copied first: the callback may replace or drop it while it runs.
bool QelInputManager::RunStartCallback(int iIndex)
{
    const Core::StrongPtr<Core::CallbackBase> pCallback =
        m_apStartCallbacks[static_cast<std::size_t>(iIndex)];
    const bool bHandled = pCallback->Call() == 0;
    // Compared with the copy so that a callback which put a new one in its own slot does not lose
    // it here.
    if (bHandled && m_apStartCallbacks[static_cast<std::size_t>(iIndex)] == pCallback)
    {
        UnregisterCallback(iIndex);
    }
    return bHandled;
}

void QelInputManager::SignInSecondPlayer(int iPad)
{
    constexpr int s_iSecondPlayer = 1;
    constexpr std::uint8_t s_uSecondUserProfile = 1;
    // Without an engine or a profile only the sign-in is skipped; the pad is still bound to the
    // second player.
    if (Game::GameEngine* pEngine = Game::GameEngine::GetInstance(); pEngine && pEngine->GetProfile())
    {
        pEngine->GetProfile()->BindProfile(s_iSecondPlayer, s_uSecondUserProfile);
    }
    Input::InputManager::GetInstance().BindDevice(iPad, s_iSecondPlayer);
}

bool QelInputManager::RegisterButtonScript(const std::string& sButton, const std::string& sLua, int iPad)
{
    if (sButton != "B" || iPad < 0 || iPad >= Input::InputManager::s_iMaxPads)
    {
        return false;
    }
    // Duplicates are not looked for: a script registered twice runs twice per press.
    m_vButtonScripts.push_back({s_iButtonBEvent, iPad, sLua});
    return true;
}

void QelInputManager::ClearButtonCallbacks()
{
    m_vButtonScripts.clear();
}

// The scripts are copied first: a script may clear or register scripts while it runs.
void QelInputManager::UpdateButtonScripts()
{
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    // A script cleared during the loop still runs in this call, and one registered during it waits
    // for the next.
    const std::vector<ButtonScript> vScripts = m_vButtonScripts;
    for (const ButtonScript& oScript : vScripts)
    {
        if (oInput.GetEventState(oScript.m_iEvent, oScript.m_iPad) != 0)
        {
            if (Core::LuaScript* pScript = Core::LuaScript::GetInstance())
            {
                pScript->DoString(oScript.m_sLua.c_str(), "=ButtonScript");
            }
        }
    }
}

void QelInputManager::ClearStartButtonCallbacks()
{
    for (Core::StrongPtr<Core::CallbackBase>& pCallback : m_apStartCallbacks)
    {
        pCallback = nullptr;
    }
}

void QelInputManager::StartCapture()
{
    m_bCapturing = true;
    m_iCapturedKey = 0;
}

void QelInputManager::PressKey(int iScanCode)
{
    if (m_bCapturing)
    {
        // Only the first key counts, as the flag drops with it; later keys leave it unchanged
        // until StartCapture.
        m_iCapturedKey = iScanCode;
        m_bCapturing = false;
    }
}

void QelInputManager::ResetCapture()
{
    m_bCapturing = false;
    m_iCapturedKey = 0;
}

} // namespace Corvane
