/*
 * Turns the path of an existing description file into a flare that records that path and otherwise
 * keeps its member defaults, so it starts hidden.
 */
#include "Corvane/Graphics/LensFlareManager.h"

#include "Corvane/Core/FileSystemController.h"

namespace Corvane::Graphics
{

std::unique_ptr<LensFlareInstance>
LensFlareManager::CreateInstance(const Core::VirtualPath& oDescription) const
{
    if (!Core::FileSystemController::GetInstance().Exists(oDescription))
    {
        return nullptr;
    }
    auto pInstance = std::make_unique<LensFlareInstance>();
    pInstance->m_sDescription = oDescription.GetString();
    return pInstance;
}

} // namespace Corvane::Graphics
