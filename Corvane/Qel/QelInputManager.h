#pragma once
// The engine's pad services beyond the input state of Input::InputManager: the pad's two axes as floats,
// vibrations played on a pad, and the game's two start-button callbacks. Start is input event 20 of a pad:
// each frame (UpdateStartButtons, from the engine's frame step) a press on a pad runs callback 0 while it is
// registered, else callback 1 when the pad is not pad 0. A callback that answers 0 has been handled and is
// unregistered; any other answer leaves it registered, for the next press. A pad whose press callback 1
// handled belongs to the second local player from then on: the profile's second user is signed in and the
// pad's device bound to player 1 (the game undoes both when the player leaves). Button scripts run a Lua
// text on a button's press. Key capture takes the next keyboard key pressed after StartCapture, for the
// options' key bindings.
// Headless: each vibration is recorded (pad, speed, motor, scale) for tests, nothing shakes. One manager
// per process, main thread.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/RingLog.h"
#include "Corvane/Core/StrongPtr.h"

#include <array>
#include <cstddef>
#include <string>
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

    // The latest vibrations played are kept, oldest first: a long session asks for many.
    static constexpr std::size_t s_uVibrationLogLimit = 256;
    void DoVibration(int iPad, int iSpeed, int iMotor, float fScale);
    const Core::RingLog<Vibration>& GetVibrations() const { return m_oVibrations; }
    void ClearVibrations() { m_oVibrations.clear(); }

    static constexpr int s_iStartEvent = 20;
    static constexpr int s_iStartCallbackCount = 2;
    // Callback 0 or 1 (another index is ignored); a callback set before in that slot is replaced.
    void SetStartButtonCallback(Core::StrongPtr<Core::CallbackBase> pCallback, int iIndex);
    void UnregisterCallback(int iIndex);
    bool IsCallbackRegistered(int iIndex) const;
    // The start buttons of this frame, pads 0 to 3 in turn. A callback may register or unregister
    // callbacks, itself included.
    void UpdateStartButtons();
    // No callback registered; the engine's shut-down ends with it.
    void ClearStartButtonCallbacks();

    // Button scripts: while registered, a press of the button on its pad runs its Lua text (in the global
    // environment), each frame after the start buttons. "B" is the Cancel input, event 39; another name is
    // refused (false, nothing registered). A script may register or clear scripts, itself included.
    static constexpr int s_iButtonBEvent = 39;
    bool RegisterButtonScript(const std::string& sButton, const std::string& sLua, int iPad);
    void ClearButtonCallbacks();
    std::size_t GetButtonScriptCount() const { return m_vButtonScripts.size(); }
    void UpdateButtonScripts();

    // Key capture: StartCapture forgets the key captured before and waits for the next key; the first key
    // pressed then is kept as the captured key (a DirectInput scan code) and ends the wait. Keys pressed
    // while no capture waits are not kept. Headless, keys reach the engine only through the input script's
    // key entries (Input/InputScript.h), as they are not input events.
    void StartCapture();
    void PressKey(int iScanCode);
    // The key captured since the last StartCapture; 0 while none has been.
    int GetCapturedKey() const { return m_iCapturedKey; }
    bool IsCapturing() const { return m_bCapturing; }
    // No capture waits and no key is kept; the engine's shut-down ends with it.
    void ResetCapture();

private:
    QelInputManager() = default;

    // Runs the callback of the slot; unregisters it when it answers 0 and is still the slot's callback.
    // True when it answered 0.
    bool RunStartCallback(int iIndex);
    static void SignInSecondPlayer(int iPad);

    Core::RingLog<Vibration> m_oVibrations{s_uVibrationLogLimit};
    std::array<Core::StrongPtr<Core::CallbackBase>, s_iStartCallbackCount> m_apStartCallbacks;
    struct ButtonScript
    {
        int m_iEvent;
        int m_iPad;
        std::string m_sLua;
    };
    std::vector<ButtonScript> m_vButtonScripts;
    bool m_bCapturing = false;
    int m_iCapturedKey = 0;
};

} // namespace Corvane
