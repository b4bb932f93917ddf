#include "Corvane/Physics/PhysicalMaterialManager.h"

namespace Corvane::Physics
{

PhysicalMaterialManager& PhysicalMaterialManager::GetInstance()
{
    static PhysicalMaterialManager s_oManager;
    return s_oManager;
}

void PhysicalMaterialManager::RegisterGenerateFlagCallback(GenerateFlagCallback pfnCallback)
{
    PhysicalMaterialManager& oManager = GetInstance();
    oManager.m_pfnGenerateFlags = pfnCallback;
    for (auto& [sName, pMaterial] : oManager.m_xMaterials)
    {
        pMaterial->SetFlags(oManager.GenerateFlags(sName));
    }
}

std::uint32_t PhysicalMaterialManager::GenerateFlags(const std::string& sMaterialName) const
{
    return m_pfnGenerateFlags ? m_pfnGenerateFlags(sMaterialName.c_str()) : 0u;
}

PhysicalMaterial* PhysicalMaterialManager::GetMaterial(Core::StringId oName)
{
    std::unique_ptr<PhysicalMaterial>& pMaterial = m_xMaterials[oName.GetString()];
    if (!pMaterial)
    {
        pMaterial = std::make_unique<PhysicalMaterial>(oName, GenerateFlags(oName.GetString()));
    }
    return pMaterial.get();
}

} // namespace Corvane::Physics
