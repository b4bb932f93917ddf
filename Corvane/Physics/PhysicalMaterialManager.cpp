/*
 * Keeps one material per name in a map and hands out plain pointers to it, so callers that ask for
 * the same name share one object. A material file goes through the same map, with its path as the
 * name. Flags come from the registered callback, once when a material is made and again whenever
 * the callback is replaced.
 */
#include "Corvane/Physics/PhysicalMaterialManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"

#include <lua.hpp>

#include <limits>

namespace Corvane::Physics
{

namespace
{

constexpr const char* s_szFileKind = "physical material";

// A number from 0 to fHigh.
bool ReadCoefficient(lua_State* pLua, int iTable, const char* szName, float fHigh, float& fOut)
{
    double dValue = 0.0;
    // A NaN fails both comparisons and is refused like a number out of range.
    const bool bRead = Core::LuaTableReader::ReadNumber(pLua, iTable, szName, dValue) == LUA_TNUMBER &&
                       dValue >= 0.0 && dValue <= fHigh;
    // Written even for a refused value, so fOut counts only when the result is true.
    fOut = static_cast<float>(dValue);
    return CV_TEST(bRead);
}

} // namespace

PhysicalMaterialManager& PhysicalMaterialManager::GetInstance()
{
    static PhysicalMaterialManager s_oManager;
    return s_oManager;
}

void PhysicalMaterialManager::RegisterGenerateFlagCallback(GenerateFlagCallback pfnCallback)
{
    PhysicalMaterialManager& oManager = GetInstance();
    oManager.m_pfnGenerateFlags = pfnCallback;
    // Materials are changed in place: pointers handed out earlier stay good and show the new
    // flags.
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
    // An unknown name gets an empty entry here, which the next lines fill.
    std::unique_ptr<PhysicalMaterial>& pMaterial = m_xMaterials[oName.GetString()];
    if (!pMaterial)
    {
        pMaterial = std::make_unique<PhysicalMaterial>(oName, GenerateFlags(oName.GetString()));
    }
    return pMaterial.get();
}

PhysicalMaterial* PhysicalMaterialManager::LoadMaterial(const Core::VirtualPath& oPath)
{
    float fFriction = 0.0f;
    float fRestitution = 0.0f;
    const int iResult = Core::LuaDataFile::Read(
        oPath, s_szFileKind,
        [&fFriction, &fRestitution](lua_State* pLua, int iTable)
        {
            // Friction has no upper limit but the largest float, which still refuses infinity; a
            // restitution of 1.5 is refused.
            return Core::LuaTableReader::HasOnlyFields(pLua, iTable, {"Friction", "Restitution"}) &&
                   ReadCoefficient(pLua, iTable, "Friction", std::numeric_limits<float>::max(), fFriction) &&
                   ReadCoefficient(pLua, iTable, "Restitution", 1.0f, fRestitution);
        });
    // Leaving before GetMaterial means a failed load adds no entry and keeps the values of an
    // earlier load.
    if (!Core::LuaDataFile::CheckFound(iResult, oPath, s_szFileKind) || iResult != CV_OK)
    {
        return nullptr;
    }
    PhysicalMaterial* pMaterial = GetMaterial(Core::StringId(oPath.c_str()));
    pMaterial->SetContact(fFriction, fRestitution);
    return pMaterial;
}

} // namespace Corvane::Physics
