#include "Corvane/Graphics/PostProcessMaterial.h"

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

int PostProcessMaterial::Load()
{
    Core::StringId oEffect;
    const int iResult = Core::LuaDataFile::ReadTable(Core::VirtualPath(m_sPath), "material",
                                                     [&oEffect](const LuaPlus::LuaObject& oFile)
                                                     { return ReadEffectName(oFile, oEffect); });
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
