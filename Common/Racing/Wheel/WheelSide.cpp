#include "Common/Racing/Wheel/WheelSide.h"

const Corvane::Core::StringEnumerator WheelSide::s_aTable[4] = {{E_SIDE_LEFT, 0, "Left", "Left"},
                                                                {E_SIDE_RIGHT, 0, "Right", "Right"},
                                                                {E_SIDE_CENTER, 0, "Center", "Center"},
                                                                {3, 0, "The end", "The end"}};
