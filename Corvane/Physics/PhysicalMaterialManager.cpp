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
    GetInstance().m_pfnGenerateFlags = pfnCallback;
}

std::uint32_t PhysicalMaterialManager::GenerateFlags(const std::string& sMaterialName) const
{
    return m_pfnGenerateFlags ? m_pfnGenerateFlags(sMaterialName.c_str()) : 0u;
}

} // namespace Corvane::Physics
