#include "Common/Racing/Wheel/WheelAxle.h"

const Corvane::Core::StringEnumerator WheelAxle::s_aTable[4] = {{E_AXLE_FRONT, 0, "Front", "Front"},
                                                                {E_AXLE_REAR, 0, "Rear", "Rear"},
                                                                {E_AXLE_CENTER, 0, "Center", "Center"},
                                                                {3, 0, "The end", "The end"}};
