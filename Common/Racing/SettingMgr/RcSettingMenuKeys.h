#pragma once
// The tuning menu's keys for one frame: one flag per action, read from the engine's input events 200 to
// 219 by the settings manager each frame and handed down the menu walk. Line keys act on one line only:
// the selected line spends them, so a selection that moves during the walk does not act twice.

class RcSettingMenuKeys
{
public:
    // The first input event of the menu; the others follow in the order of the flags below.
    static constexpr int FIRST_EVENT = 200;

    // Each flag is set when one of its events reports a non-zero state this frame, for any local player.
    static RcSettingMenuKeys ReadFromInput();
    // The toggle's flag alone: a hidden menu acts on nothing else, so it reads no other key.
    static bool ReadToggle();

    // Clears collapse, expand and the four value keys.
    void SpendLineKeys();

    bool m_bToggle = false;   // 200: show or hide the menu
    bool m_bWrite = false;    // 201: the root writes its files
    bool m_bUp = false;       // 202, 203
    bool m_bDown = false;     // 204, 205
    bool m_bUpHeld = false;   // 206, 207: repeat up while held
    bool m_bDownHeld = false; // 208, 209
    bool m_bCollapse = false; // 210, 211
    bool m_bExpand = false;   // 212, 213
    bool m_bIncrease = false; // 214, 215: value + step
    bool m_bDecrease = false; // 216, 217: value - step
    bool m_bDouble = false;   // 218: value x 2
    bool m_bHalve = false;    // 219: value x 0.5
};
