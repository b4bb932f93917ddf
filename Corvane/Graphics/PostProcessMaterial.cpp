#include "Corvane/Graphics/PostProcessMaterial.h"

#include "Corvane/Graphics/MaterialManager.h"

namespace Corvane::Graphics
{

int PostProcessMaterial::Load()
{
    MaterialManager::MaterialHolder pLoaded;
    const int iResult = GetMaterialManager()->Load(Core::VirtualPath(m_sPath), pLoaded);
    if (iResult == 0)
    {
        m_oMaterial.SetEffectName(pLoaded->GetResource()->GetEffectName());
    }
    return iResult;
}

MaterialDefinition* PostProcessMaterial::GetDefinition(int iView)
{
    return iView >= 0 && iView < s_iViewCount ? &m_aDefinitions[iView] : nullptr;
}

} // namespace Corvane::Graphics
