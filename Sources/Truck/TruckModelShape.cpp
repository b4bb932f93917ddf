/*
 * Looks up a model's display shape in a constant table indexed by its TruckTypeEnum value, with a
 * compile-time check that the table has one entry per model.
 */
#include "Sources/Truck/TruckModelShape.h"

#include "Sources/Truck/TruckTypeEnum.h"

namespace
{

constexpr TruckModelShape s_aShapes[] = {{23, false}, {23, true},  {19, true},
                                         {19, false}, {18, false}, {19, false}};
static_assert(sizeof(s_aShapes) / sizeof(s_aShapes[0]) == TruckTypeEnum::LN_3 + 1);

} // namespace

const TruckModelShape* GetTruckModelShape(int iModel)
{
    return iModel >= TruckTypeEnum::COE_1 && iModel <= TruckTypeEnum::LN_3 ? &s_aShapes[iModel] : nullptr;
}
