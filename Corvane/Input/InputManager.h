#pragma once
// The engine's input state per local player: the state of each input event (held, pressed or released in
// this frame, its axis value), the family of the input each player used last, the pad each player holds,
// the kind of each pad and its vibration scale, and the pad in control of the menus. Fed by the input
// script at the start of every frame (QelGameEngine) and by tests; read by the game. Main thread only.

#include "Corvane/Input/InputTrigger.h"

#include <array>
#include <vector>

namespace Corvane::Input
{

// Input families as the input manager reports them.
enum InputFamily
{
    E_FAMILY_NONE = 0,
    E_FAMILY_KEYBOARD = 1,
    E_FAMILY_MOUSE = 2,
    E_FAMILY_PAD = 4
};

// Pad kinds.
enum PadType
{
    E_PAD_NONE = 0,
    E_PAD_GAMEPAD = 1,
    E_PAD_WHEEL = 3
};

class InputManager
{
public:
    static constexpr int s_iMaxPlayers = 4;
    static constexpr int s_iMaxPads = 4;

    // Event ids run from 0 to s_iMaxEvents - 1.
    static constexpr int s_iMaxEvents = 256;
    // The player index with which GetEventState asks about every local player at once.
    static constexpr int s_iAnyPlayer = 4;
    // The state of an event held at full value: axis values -1 to 1 read as -1000 to 1000.
    static constexpr int s_iFullState = 1000;

    // One event of one player in the current frame.
    struct EventState
    {
        bool m_bDown = false;     // held: a button down, an axis moved
        bool m_bPressed = false;  // went down in this frame
        bool m_bReleased = false; // went up in this frame
        float m_fValue = 0.0f;    // -1 to 1, given by the last press and kept after the release
    };

    static InputManager& GetInstance();

    // How the event reads from now on, for every player. Input reaches the engine as events (the input
    // script, tests), not as keys, so the code only reads back through GetKeyboardCode and the last
    // argument is not used. Events nobody binds read as button down, except the engine's own menu events
    // (13, 16 to 20, 22 to 25 and 37 to 45: the menus' buttons, Start and the directions pressed; the tuning
    // keys 200 to 205 and 210 to 219), which read as button press.
    void BindEvent(int iEvent, const InputTrigger& oTrigger, int iDevice, int iCode, int iLast);
    // Every binding taken since the last Reset, in order: an event bound to a button and to an axis has
    // both.
    struct Binding
    {
        int m_iEvent;
        InputTrigger::Kind m_eTrigger;
        int m_iDevice;
        int m_iCode;
        int m_iLast;
    };
    const std::vector<Binding>& GetBindings() const { return m_vBindings; }
    // The key code the keyboard (device s_iKeyboardDevice) was bound with last for the event; 0 for none
    // and for an event out of range.
    static constexpr int s_iKeyboardDevice = 1;
    int GetKeyboardCode(int iEvent) const;
    // An analog event: this bit over an event id reads that event as an axis (GetEventState).
    static constexpr unsigned s_uAnalogEvent = 0x80000000u;
    // An analog event's state at full deflection.
    static constexpr int s_iAnalogFullState = 32767;

    // 0 when the event is not active; otherwise its value scaled to s_iFullState (signed), while it is held
    // for a stick move or a button down, in the frame it went down only for a button press; a pointer move
    // reads its value scaled to s_iAnalogFullState. With
    // s_iAnyPlayer, the first active state of players 0 to 3. 0 for any other player or event. An analog
    // event (s_uAnalogEvent | id) reads event id's value scaled to s_iAnalogFullState while it is held.
    int GetEventState(int iEvent, int iPlayer) const;
    // The whole state; a state that is up for an event or player out of range.
    const EventState& GetEvent(int iEvent, int iPlayer) const;

    // Ends the edges of the previous frame: the engine calls it first thing in a frame, tests between
    // their frames.
    void BeginFrame();
    // The event goes down with the value (-1 to 1); an event already down only takes the new value. An
    // event or player out of range or a value outside -1 to 1 is reported and changes nothing (false).
    bool PressEvent(int iEvent, int iPlayer, float fValue = 1.0f);
    // The event goes up (an event already up stays as it is); out of range: reported, false.
    bool ReleaseEvent(int iEvent, int iPlayer);
    // The pointer moved by that many pixels in this frame (x right, y down): every event bound to a pointer
    // axis (code 0 x, 1 y) is held for this frame by player 0 with the motion over s_fPointerFullMove
    // (clamped to -1 to 1), so that it reads on the analog scale; the next BeginFrame lets it go. An axis
    // that did not move presses nothing.
    static constexpr float s_fPointerFullMove = 64.0f;
    void MovePointer(float fDx, float fDy);

    // The family of the input the player used last; E_FAMILY_NONE for a player out of range.
    int GetLastFamilyUsed(int iPlayer) const;
    void SetLastFamilyUsed(int iPlayer, int iFamily);
    // The pad a player holds (player i holds pad i until told otherwise); -1 for none or out of range.
    int GetPlayerPad(int iPlayer) const;
    void SetPlayerPad(int iPlayer, int iPad);
    int GetPadType(int iPad) const;
    void SetPadType(int iPad, int iType);
    // The scale applied to a pad's vibrations (1.0 full strength); 0 for a pad out of range.
    float GetVibrationScale(int iPad) const;
    void SetVibrationScale(int iPad, float fScale);
    // The pad index in control of the menus (the current input player), as the devices report it: 0 to 3
    // for a pad, any other value when no pad holds the menus. 0 until told otherwise.
    int GetCurrentInputPlayer() const { return m_iCurrentInputPlayer; }
    void SetCurrentInputPlayer(int iPad) { m_iCurrentInputPlayer = iPad; }

    // The input devices the local players hold: the front end binds them as players take their pads, and a
    // race started without it binds devices 0 and 1 itself. A device is bound to one player at a time.
    static constexpr int s_iMaxDevices = 8;
    // True when the device is bound to a player; false for a device out of range.
    bool HasDevice(int iDevice) const { return GetDevicePlayer(iDevice) >= 0; }
    // The player the device is bound to; -1 for none or a device out of range.
    int GetDevicePlayer(int iDevice) const;
    // A device or player out of range is ignored.
    void BindDevice(int iDevice, int iPlayer);
    void ClearDeviceBindings(int iDevice);
    // The input configuration's mark that a second local player plays on this machine.
    bool IsSecondPlayerConfigured() const { return m_bSecondPlayerConfigured; }
    void SetSecondPlayerConfigured(bool bConfigured) { m_bSecondPlayerConfigured = bConfigured; }

    // Back to the state at start-up: every event up and bound as at start-up, each player on its own pad
    // and on no input family, pads of no kind at full vibration, pad 0 holding the menus, no device bound
    // and no second player configured. The engine's
    // shut-down ends with it, so that a run leaves no input behind.
    void Reset();

private:
    InputManager();

    std::array<std::array<EventState, s_iMaxEvents>, s_iMaxPlayers> m_aEvents{};
    bool m_bEdges = false; // an event was pressed or released since the last BeginFrame
    std::array<InputTrigger::Kind, s_iMaxEvents> m_aTriggers{};
    std::vector<Binding> m_vBindings;
    std::vector<Binding> m_vPointerBindings; // the bindings to a pointer axis
    bool m_bPointerMoved = false;            // a pointer event is held for this frame's motion
    std::array<int, s_iMaxEvents> m_aKeyboardCodes{};

    std::array<int, s_iMaxPlayers> m_aLastFamily{};
    std::array<int, s_iMaxPlayers> m_aPlayerPad{};
    std::array<int, s_iMaxPads> m_aPadType{};
    std::array<float, s_iMaxPads> m_aVibrationScale{1.0f, 1.0f, 1.0f, 1.0f};
    int m_iCurrentInputPlayer = 0;
    std::array<int, s_iMaxDevices> m_aDevicePlayer{-1, -1, -1, -1, -1, -1, -1, -1};
    bool m_bSecondPlayerConfigured = false;
};

} // namespace Corvane::Input
