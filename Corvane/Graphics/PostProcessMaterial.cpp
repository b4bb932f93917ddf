/*
 * Reads the file into a temporary material and takes over its effect name on success, so a failed
 * load changes nothing; parameters stay separate per view.
 */
#include "Corvane/Graphics/PostProcessMaterial.h"

namespace Corvane::Graphics
{

int PostProcessMaterial::Load()
{
    Material oFile{Core::VirtualPath(m_sPath)};
    const int iResult = oFile.Load();
    if (iResult == 0)
    {
        m_oMaterial.SetEffectName(oFile.GetEffectName());
    }
    return iResult;
}

MaterialDefinition* PostProcessMaterial::GetDefinition(int iView)
{
    return iView >= 0 && iView < s_iViewCount ? &m_aDefinitions[iView] : nullptr;
}

} // namespace Corvane::Graphics
