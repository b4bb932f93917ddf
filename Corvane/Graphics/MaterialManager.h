#pragma once
// The renderer's material loader: a material by the virtual path of its file (Material.h), in a counted
// holder its users share. Every load reads the file anew and makes a new holder. Owned by the renderer;
// main thread only.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/Material.h"

namespace Corvane::Graphics
{

class MaterialManager
{
public:
    using MaterialHolder = Core::StrongPtr<Core::ResourcePtrHolder<Material>>;

    // The material of that file into pOut: CV_OK; CV_E_MISSING when there is no such file, CV_E_FAILED when
    // it is refused (reported); pOut is then left as it was.
    int Load(const Core::VirtualPath& oPath, MaterialHolder& pOut);
};

// The material manager of the engine's renderer, for loaders that have no renderer at hand.
MaterialManager* GetMaterialManager();

} // namespace Corvane::Graphics
