/*
 * Looks up the engine's registered flags for a material name and adds the race-line bit when the
 * case-sensitive search finds "$LINE".
 */
#include "Common/Racing/Helpers/GenerateMaterialFlags.h"

#include "Corvane/Qel/QelFlagsRegisterer.h"

#include <cstring>

std::uint32_t GenerateMaterialFlags(const char* szMaterialName)
{
    if (szMaterialName == nullptr)
    {
        return 0;
    }
    const std::uint32_t uFlags = QelFlagsRegisterer(szMaterialName);
    return std::strstr(szMaterialName, "$LINE") != nullptr ? uFlags | s_uRaceLineMaterialFlag : uFlags;
}
