#pragma once
// The showroom's screen states: which tab or panel is open. Values below SR_COUNT are the tab states, shown
// by the tab button of the same number.

enum HvShowRoomState
{
    SR_SELECT_MENU = 0,        // the menu tab: test drive and quit
    SR_SELECT_INFOS = 1,       // the information tab: technical sheet and brand story
    SR_SELECT_CONFIG = 2,      // the configure tab: ambiance, wheels and colours
    SR_COUNT = 3,              // the number of tab states; never a current state
    SR_NONE = 4,               // nothing open: the state every closing returns to
    SR_SELECT_CAR = 5,         // the flashback panel: the switch between the car's generations
    SR_SELECT_INFO_ARRAY = 6,  // the technical sheet, over a blurred screen
    SR_SELECT_STORY_ARRAY = 7, // the brand story, over a blurred screen
};

// A tab state (0 to 2).
constexpr bool IsTabState(int iState)
{
    return iState >= SR_SELECT_MENU && iState < SR_COUNT;
}
