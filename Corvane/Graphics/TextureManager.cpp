/*
 * Makes texture holders for files that exist, noting a refusal for those that do not. The string
 * overload goes through the path overload, so it counts and reports in the same way, and turns a
 * null holder into a result code.
 */
#include "Corvane/Graphics/TextureManager.h"

#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"

namespace Corvane::Graphics
{

TextureManager::TextureHolder TextureManager::Load(const Core::VirtualPath& oPath)
{
    if (!Core::FileSystemController::GetInstance().Exists(oPath))
    {
        Core::DataRefusal::Note(oPath.GetString(), "not found");
        return nullptr;
    }
    ++m_iLoadCount;
    return Core::ResourcePtrHolder<BaseTexture>::Load(oPath);
}

int TextureManager::Load(TextureHolder& xTexture, const std::string& sPath)
{
    TextureHolder xLoaded = Load(Core::VirtualPath(sPath));
    if (!xLoaded)
    {
        return CV_E_MISSING;
    }
    xTexture = xLoaded;
    return CV_OK;
}

TextureManager::TextureHolder TextureManager::GetDefaultTexture()
{
    // Goes straight to the holder, without the existence check or the load count.
    return Core::ResourcePtrHolder<BaseTexture>::Load(Core::VirtualPath());
}

} // namespace Corvane::Graphics
