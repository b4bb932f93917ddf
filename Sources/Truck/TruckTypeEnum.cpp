/*
 * Defines the value and name table behind TruckTypeEnum: six models in enum order, then an end
 * marker.
 */
#include "Sources/Truck/TruckTypeEnum.h"

const Corvane::Core::StringEnumerator TruckTypeEnum::s_aTable[7] = {
    {COE_1, 0, "COE_1", "COE_1"}, {COE_2, 0, "COE_2", "COE_2"}, {COE_3, 0, "COE_3", "COE_3"},
    {LN_1, 0, "LN_1", "LN_1"},    {LN_2, 0, "LN_2", "LN_2"},    {LN_3, 0, "LN_3", "LN_3"},
    {6, 0, "The end", "The end"}};
