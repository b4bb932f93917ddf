/*
 * Loads a material into a fresh holder and gives it to the caller only after its file was read. An
 * injected failure code is returned before any holder is made or file read.
 */
#include "Corvane/Graphics/MaterialManager.h"

namespace Corvane::Graphics
{

int MaterialManager::Load(const Core::VirtualPath& oPath, MaterialHolder& pOut)
{
    if (const int iFailure = m_oFailures.Find(oPath))
    {
        return iFailure;
    }
    MaterialHolder pHolder = Core::ResourcePtrHolder<Material>::Load(oPath);
    if (const int iResult = pHolder->GetResource()->Load())
    {
        return iResult;
    }
    pOut = std::move(pHolder);
    return 0;
}

const Material* MaterialManager::GetMaterialByView(const MaterialHolder& pHolder, std::uint32_t)
{
    return pHolder ? pHolder->GetResource() : nullptr;
}

} // namespace Corvane::Graphics
