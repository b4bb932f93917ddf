#include "Corvane/Graphics/Material.h"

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

int Material::Load()
{
    Core::StringId oEffect;
    const int iResult = Core::LuaDataFile::ReadTable(m_oPath, "material",
                                                     [&oEffect](const LuaPlus::LuaObject& oFile)
                                                     { return ReadEffectName(oFile, oEffect); });
    if (iResult == 0)
    {
        m_oEffectName = oEffect;
    }
    return iResult;
}

void Material::CopyFrom(const Material& oOther)
{
    m_oEffectName = oOther.m_oEffectName;
    m_bLowResBlendingPass = oOther.m_bLowResBlendingPass;
    m_oDefinition = oOther.m_oDefinition;
    m_oBlendInfo = oOther.m_oBlendInfo;
}

void SetLowResBlendingPass(Material* pMaterial)
{
    if (pMaterial != nullptr)
    {
        pMaterial->m_bLowResBlendingPass = true;
    }
}

} // namespace Corvane::Graphics
