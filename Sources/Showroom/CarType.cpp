#include "Sources/Showroom/CarType.h"

// Pairs each car value with its name; the closing "The end" row is counted in the five.
const Corvane::Core::StringEnumerator CarType::s_aTable[5] = {
    {CT_NEW_BRISA, 0, "CT_NEW_BRISA", "CT_NEW_BRISA"},
    {CT_OLD_BRISA, 0, "CT_OLD_BRISA", "CT_OLD_BRISA"},
    {CT_NEW_TORVO, 0, "CT_NEW_TORVO", "CT_NEW_TORVO"},
    {CT_OLD_TORVO, 0, "CT_OLD_TORVO", "CT_OLD_TORVO"},
    {4, 0, "The end", "The end"}};
