#include "Corvane/Graphics/Material.h"

#include "Corvane/Core/TYPE_INFO.h"

namespace Corvane::Graphics
{

namespace
{

void* CreateMaterial()
{
    return new Material();
}

} // namespace

const Core::TYPE_INFO* Material::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("Material", nullptr, nullptr, 0, &CreateMaterial);
    return &s_oRecord;
}

void Material::CopyFrom(const Material& oOther)
{
    m_oEffectName = oOther.m_oEffectName;
    m_bLowResBlendingPass = oOther.m_bLowResBlendingPass;
}

void SetLowResBlendingPass(Material* pMaterial)
{
    if (pMaterial != nullptr)
    {
        pMaterial->m_bLowResBlendingPass = true;
    }
}

} // namespace Corvane::Graphics
