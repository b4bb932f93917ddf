#pragma once
// What a pad did in the menus this frame, as the front end's pad input leaves it in a player slot: the
// number of the engine input event that gave it (of a pair of events, the first), 0 for none.

#include "Corvane/Input/InputEvent.h"

enum MenuEvent
{
    E_MENU_EVENT_NONE = 0,
    E_MENU_EVENT_INFO = 13,        // the fourth prompt ("%%Y%% "): events 13 or 41
    E_MENU_EVENT_16 = 16,          // events 16 or 45
    E_MENU_EVENT_17 = 17,          // events 17 or 44
    E_MENU_EVENT_18 = 18,          // events 18 or 42
    E_MENU_EVENT_19 = 19,          // events 19 or 43
    E_MENU_EVENT_TITLE_START = 20, // read only until the title has been passed
    E_MENU_EVENT_UP =
        Corvane::Input::E_INPUT_EVENT_UP, // pressed 22, or held 26 once the repeat timer ran out
    E_MENU_EVENT_DOWN = Corvane::Input::E_INPUT_EVENT_DOWN, // pressed 23, or held 27
    E_MENU_EVENT_LEFT = 24,                                 // pressed 24, or held 28
    E_MENU_EVENT_RIGHT = 25,                                // pressed 25, or held 29
    E_MENU_EVENT_PLAYER_CARD = 37,                          // read only in the online lobby
    E_MENU_EVENT_VALIDATE = Corvane::Input::E_INPUT_EVENT_VALIDATE,
    E_MENU_EVENT_CANCEL = Corvane::Input::E_INPUT_EVENT_CANCEL,
    E_MENU_EVENT_SECONDARY = Corvane::Input::E_INPUT_EVENT_SECONDARY
};
