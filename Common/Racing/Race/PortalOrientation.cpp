/*
 * The table behind the orientation property: two values and a closing row.
 */
#include "Common/Racing/Race/PortalOrientation.h"

const Corvane::Core::StringEnumerator PortalOrientation::s_aTable[3] = {
    {VERTICAL, 0, "Vertical", "Vertical"},
    {HORIZONTAL, 0, "Horizontal", "Horizontal"},
    {2, 0, "The end", "The end"}};
