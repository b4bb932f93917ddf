/*
 * Defines the paint tool's variant table, whose third row only marks the end.
 */
#include "Sources/Garage/PaintMeshType.h"

const Corvane::Core::StringEnumerator PaintMeshType::s_aTable[3] = {
    {TYPE_A, 0, "TYPE_A", "TYPE_A"}, {TYPE_B, 0, "TYPE_B", "TYPE_B"}, {2, 0, "The end", "The end"}};
