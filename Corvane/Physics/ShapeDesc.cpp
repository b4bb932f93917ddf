#include "Corvane/Physics/ShapeDesc.h"

#include "Corvane/Core/ClassRecord.h"

namespace Corvane::Physics
{

const Core::TYPE_INFO* ShapeDesc::GetStaticTypeInfo()
{
    return Core::GetClassRecord<ShapeDesc, void>("Corvane::Physics::ShapeDesc");
}

} // namespace Corvane::Physics
