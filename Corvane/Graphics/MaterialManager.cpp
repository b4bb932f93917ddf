#include "Corvane/Graphics/MaterialManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"

namespace Corvane::Graphics
{

namespace
{

// The file holds the effect's name and nothing else.
bool ReadEffectName(const LuaPlus::LuaObject& oFile, Core::StringId& oOut)
{
    const LuaPlus::LuaObject oEffect = oFile["Effect"];
    if (!Core::LuaTableReader::HasOnlyFields(oFile, {"Effect"}) || !CV_TEST(oEffect.IsString()))
    {
        return false;
    }
    oOut = Core::StringId(oEffect.GetString());
    return true;
}

} // namespace

MaterialManager& MaterialManager::GetInstance()
{
    static MaterialManager s_oInstance;
    return s_oInstance;
}

MaterialManager* GetMaterialManager()
{
    return &MaterialManager::GetInstance();
}

int MaterialManager::ReadEffect(const Core::VirtualPath& oPath, Core::StringId& oEffect)
{
    Core::StringId oRead;
    const int iResult = Core::LuaDataFile::ReadTable(oPath, "material",
                                                     [&oRead](const LuaPlus::LuaObject& oFile)
                                                     { return ReadEffectName(oFile, oRead); });
    if (iResult == 0)
    {
        oEffect = oRead;
    }
    return iResult;
}

int MaterialManager::Load(const Core::VirtualPath& oPath, Core::StrongPtr<Material>& pOut)
{
    if (const int iFailure = m_oFailures.Find(oPath))
    {
        return iFailure;
    }
    Core::StringId oEffect;
    if (const int iResult = ReadEffect(oPath, oEffect))
    {
        return iResult;
    }
    pOut.Reset(new Material(oPath));
    pOut->SetEffectName(oEffect);
    return 0;
}

} // namespace Corvane::Graphics
