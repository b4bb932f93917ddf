/*
 * The table that names the three gate roles.
 */
#include "Common/Racing/Race/PortalType.h"

// The closing row carries 3, one past CHECK_POINT, and counts towards the 4 of SizeOf.
const Corvane::Core::StringEnumerator PortalType::s_aTable[4] = {{START_LINE, 0, "StartLine", "StartLine"},
                                                                 {END_LINE, 0, "EndLine", "EndLine"},
                                                                 {CHECK_POINT, 0, "CheckPoint", "CheckPoint"},
                                                                 {3, 0, "The end", "The end"}};
