#include "Corvane/Graphics/TextureManager.h"

#include "Corvane/Core/FileSystemController.h"

namespace Corvane::Graphics
{

TextureManager::TextureHolder TextureManager::Load(const Core::VirtualPath& oPath)
{
    if (!Core::FileSystemController::GetInstance().Exists(oPath))
    {
        return nullptr;
    }
    ++m_iLoadCount;
    return Core::ResourcePtrHolder<BaseTexture>::Load(oPath);
}

} // namespace Corvane::Graphics
