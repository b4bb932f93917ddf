#pragma once
// The graphics resources as property values: the one spelling of the texture, animation and material
// members that components declare, and the handlers that read them from level files and write them
// back. The engine's serialization context registers the handlers when it is first used.

#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/AnimationGeneric.h"
#include "Corvane/Graphics/BaseTexture.h"
#include "Corvane/Graphics/Material.h"

namespace Corvane::Core
{
class SerializationContext;
}

namespace Corvane::Graphics
{

using TextureResource = Core::ComponentResourceWrapper<Core::StrongPtr<Core::ResourcePtrHolder<BaseTexture>>>;
using AnimationResource =
    Core::ComponentResourceWrapper<Core::StrongPtr<Core::ResourcePtrHolder<AnimationGeneric>>>;
using MaterialResource = Core::ComponentResourceWrapper<Core::StrongPtr<Core::ResourcePtrHolder<Material>>>;

class ResourceProperties
{
public:
    // Texture, animation and material properties, and lists of materials.
    static void RegisterKinds(Core::SerializationContext& oContext);
};

} // namespace Corvane::Graphics
