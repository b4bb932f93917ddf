#include "Corvane/Graphics/PostProcessMaterial.h"

#include "Corvane/Graphics/MaterialManager.h"

namespace Corvane::Graphics
{

int PostProcessMaterial::Load()
{
    Core::StringId oEffect;
    const int iResult = MaterialManager::ReadEffect(Core::VirtualPath(m_sPath), oEffect);
    if (iResult == 0)
    {
        m_oMaterial.SetEffectName(oEffect);
    }
    return iResult;
}
MaterialDefinition* PostProcessMaterial::GetDefinition(int iView)
{
    return iView >= 0 && iView < s_iViewCount ? &m_aDefinitions[iView] : nullptr;
}

} // namespace Corvane::Graphics
