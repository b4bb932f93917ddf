#include "Corvane/Graphics/MaterialManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/ResultCode.h"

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

int MaterialManager::Load(const Core::VirtualPath& oPath, MaterialHolder& pOut)
{
    if (const int iFailure = m_oFailures.Find(oPath))
    {
        return iFailure;
    }
    Core::StringId oEffect;
    const int iResult = Core::LuaDataFile::ReadTable(oPath, "material",
                                                     [&oEffect](const LuaPlus::LuaObject& oFile)
                                                     { return ReadEffectName(oFile, oEffect); });
    if (iResult == CV_OK)
    {
        pOut = Core::ResourcePtrHolder<Material>::Load(oPath);
        pOut->GetResource()->SetEffectName(oEffect);
    }
    return iResult;
}

} // namespace Corvane::Graphics
