/*
 * Finds a material's surface flags by a linear, case-sensitive search of a small constant table.
 * Null is turned away first because strcmp must not be given it, and an unknown name gives 0.
 */
#include "Corvane/Qel/QelFlagsRegisterer.h"

#include <cstring>

namespace
{

struct MaterialFlags
{
    const char* szName;
    std::uint32_t uFlags;
};
const MaterialFlags s_aMaterials[] = {
    {"$GROUND", 0x20u}, {"$LINE", 0x20u},  {"$SAND", 0x2000u},     {"$DIRT", 0x200000u},
    {"$WALL", 0x80u},   {"$WATER", 0x80u}, {"$PLASTIC", 0x40000u},
};

} // namespace

std::uint32_t QelFlagsRegisterer(const char* szMaterialName)
{
    if (szMaterialName == nullptr)
    {
        return 0u;
    }
    for (const MaterialFlags& oMaterial : s_aMaterials)
    {
        if (std::strcmp(oMaterial.szName, szMaterialName) == 0)
        {
            return oMaterial.uFlags;
        }
    }
    return 0u;
}
