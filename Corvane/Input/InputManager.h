#pragma once
// The engine's input state per local player: the family of the input each player used last, the pad
// each player holds, the kind of each pad and its vibration scale, and the pad in control of the menus.
// Fed by input scripts and tests; read by the game.

#include <array>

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

    static InputManager& GetInstance();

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

private:
    InputManager();

    std::array<int, s_iMaxPlayers> m_aLastFamily{};
    std::array<int, s_iMaxPlayers> m_aPlayerPad{};
    std::array<int, s_iMaxPads> m_aPadType{};
    std::array<float, s_iMaxPads> m_aVibrationScale{1.0f, 1.0f, 1.0f, 1.0f};
    int m_iCurrentInputPlayer = 0;
};

} // namespace Corvane::Input
