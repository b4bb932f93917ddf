/*
 * Gives a material name the race-line flag when it contains "$LINE", otherwise no flags.
 */
#include "Common/Racing/GenerateMaterialFlags.h"

#include <cstring>

std::uint32_t GenerateMaterialFlags(const char* szMaterialName)
{
    if (szMaterialName == nullptr)
    {
        return 0;
    }
    return std::strstr(szMaterialName, "$LINE") != nullptr ? s_uRaceLineMaterialFlag : 0u;
}
