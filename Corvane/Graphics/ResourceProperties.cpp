/*
 * Registers the property handlers for single texture, animation and material resources with a
 * serialization context; of the three, only materials also get a handler for lists here.
 */
#include "Corvane/Graphics/ResourceProperties.h"

#include "Corvane/Core/PropertySerializers.h"

namespace Corvane::Graphics
{

void ResourceProperties::RegisterKinds(Core::SerializationContext& oContext)
{
    Core::PropertySerializers::RegisterResourceKind<TextureResource>(oContext);
    Core::PropertySerializers::RegisterResourceKind<AnimationResource>(oContext);
    Core::PropertySerializers::RegisterResourceKind<MaterialResource>(oContext);
    Core::PropertySerializers::RegisterResourceListKind<MaterialResource>(oContext);
}

} // namespace Corvane::Graphics
