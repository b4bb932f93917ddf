#include "Corvane/Graphics/Material.h"

namespace Corvane::Graphics
{

void Material::CopyFrom(const Material& oOther)
{
    m_oEffectName = oOther.m_oEffectName;
    m_bLowResBlendingPass = oOther.m_bLowResBlendingPass;
    m_oDefinition = oOther.m_oDefinition;
}

void SetLowResBlendingPass(Material* pMaterial)
{
    if (pMaterial != nullptr)
    {
        pMaterial->m_bLowResBlendingPass = true;
    }
}

} // namespace Corvane::Graphics
