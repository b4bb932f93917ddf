/*
 * Keeps the quick-race rows in one writable table and finds them by position, so row k must
 * describe race mode k.
 */
#include "Sources/FrontEnd/QuickRaceModes.h"

namespace
{

QuickRaceMode s_aModes[QuickRaceModes::s_iModeCount] = {
    {0, 2, 10, 10, 1, 11, 3}, {1, 1, 9, 1, 1, 11, 3}, {2, 1, 1, 1, 0, 0, 0},
    {3, 4, 10, 10, 1, 11, 3}, {4, 2, 10, 5, 1, 9, 4}, {5, 2, 10, 5, 0, 0, 0},
};

} // namespace

QuickRaceMode* QuickRaceModes::Find(int iMode)
{
    return iMode >= 0 && iMode < s_iModeCount ? &s_aModes[iMode] : nullptr;
}
