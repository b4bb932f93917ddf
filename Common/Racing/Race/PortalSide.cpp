/*
 * The table that gives the side property its names, closed by an end row.
 */
#include "Common/Racing/Race/PortalSide.h"

// The values combine as bits: BOTH (3) is NORMAL (1) | REVERSE (2).
const Corvane::Core::StringEnumerator PortalSide::s_aTable[5] = {{NONE, 0, "None", "None"},
                                                                 {NORMAL, 0, "Normal", "Normal"},
                                                                 {REVERSE, 0, "Reverse", "Reverse"},
                                                                 {BOTH, 0, "Both", "Both"},
                                                                 {4, 0, "The end", "The end"}};
