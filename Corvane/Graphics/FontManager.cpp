/*
 * Makes font handles for paths that exist, without opening the files; a failure set for tests is
 * looked up first, so it applies whether or not the file exists.
 */
#include "Corvane/Graphics/FontManager.h"

#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"

namespace Corvane::Graphics
{

FontManager& FontManager::GetInstance()
{
    static FontManager s_oInstance;
    return s_oInstance;
}

FontManager* GetFontManager()
{
    return &FontManager::GetInstance();
}

int FontManager::Load(const Core::VirtualPath& oPath, Core::StrongPtr<Font>& pOut)
{
    if (const int iFailure = m_oFailures.Find(oPath))
    {
        return iFailure;
    }
    if (!Core::FileSystemController::GetInstance().Exists(oPath))
    {
        Core::DataRefusal::Note(oPath.GetString(), "not found");
        return CV_E_MISSING;
    }
    // Counts loads, not distinct fonts: the same path loaded twice adds 2.
    ++m_iLoadCount;
    pOut.Reset(new Font(oPath.GetString()));
    return CV_OK;
}

} // namespace Corvane::Graphics
