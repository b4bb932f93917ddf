#pragma once
// The renderer's texture loader: a texture by virtual path, in a counted holder that its users share.
// Headless: a texture keeps only its path. Owned by the renderer; main thread only.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/BaseTexture.h"

#include <string>

namespace Corvane::Graphics
{

class TextureManager
{
public:
    using TextureHolder = Core::StrongPtr<Core::ResourcePtrHolder<BaseTexture>>;

    // The texture of an existing file; null when there is no such file. Every load makes a new holder.
    TextureHolder Load(const Core::VirtualPath& oPath);
    // The same into xTexture: CV_OK, or CV_E_MISSING when there is no such file (xTexture is left as it was).
    int Load(TextureHolder& xTexture, const std::string& sPath);
    int GetLoadCount() const { return m_iLoadCount; }
    // The texture drawn where a screen names none: a texture of the empty path, in a new holder.
    static TextureHolder GetDefaultTexture();

private:
    int m_iLoadCount = 0; // loads that found their file
};

// The texture manager of the engine's renderer, for loaders that have no renderer at hand.
TextureManager* GetTextureManager();

} // namespace Corvane::Graphics
