// The value kinds a level file holds, gathered into the engine's serialization context: Core's values,
// the graphics resources and the physics shapes. Gathered here, in the room that reads and writes level
// files, so that Core includes no room above it.

#include "Corvane/Core/PropertySerializers.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Graphics/ResourceProperties.h"
#include "Corvane/Physics/ShapeProperties.h"

namespace Corvane::Core
{

SerializationContext& SerializationContext::GetEngineContext()
{
    static SerializationContext* s_pContext = []
    {
        auto* pContext = new SerializationContext();
        PropertySerializers::RegisterEngineKinds(*pContext);
        Graphics::ResourceProperties::RegisterKinds(*pContext);
        Physics::ShapeProperties::RegisterKinds(*pContext);
        return pContext;
    }();
    return *s_pContext;
}

} // namespace Corvane::Core
