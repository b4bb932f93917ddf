/*
 * Reads a material file into an effect name and a parameter set, and copies settings between
 * materials. Load hands the file's table to ReadMaterial, which checks the fields and passes the
 * parameter table on, entry by entry, to ReadParameter. All of them write to locals of Load, which
 * reach the members only when the whole file was accepted.
 */
#include "Corvane/Graphics/Material.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Platform/LuaPlus/LuaTableIterator.h"

#include <utility>

namespace Corvane::Graphics
{

namespace
{

// One parameter: a number, or a list of four numbers.
bool ReadParameter(const char* szName, const LuaPlus::LuaObject& oValue, MaterialDefinition& oOut)
{
    if (oValue.IsNumber())
    {
        oOut.SetFloat(Core::StringId(szName), oValue.GetFloat());
        return true;
    }
    float afValue[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        // Lua lists count from 1, so component 0 of the vector is entry 1.
        const LuaPlus::LuaObject oComponent = oValue[i + 1];
        // The count refuses a longer list, the number test a shorter one: {1, 0, 0, 1} passes, {1,
        // 0, 0} fails at its fourth entry.
        if (!CV_TEST(oValue.IsTable() && oValue.GetTableCount() == 4 && oComponent.IsNumber()))
        {
            return false;
        }
        afValue[i] = oComponent.GetFloat();
    }
    oOut.SetVector(Core::StringId(szName), Math::Vector4(afValue[0], afValue[1], afValue[2], afValue[3]));
    return true;
}

// Entries read before a bad one stay in oOut, so the caller must discard it on false, as Load
// does.
bool ReadParameters(const LuaPlus::LuaObject& oParameters, MaterialDefinition& oOut)
{
    if (oParameters.IsNil())
    {
        return true;
    }
    if (!CV_TEST(oParameters.IsTable()))
    {
        return false;
    }
    for (LuaPlus::LuaTableIterator oEntry(oParameters); oEntry; oEntry.Next())
    {
        // The key is tested first: || stops there, so only a string key is used as a parameter
        // name.
        if (!CV_TEST(oEntry.GetKey().IsString()) ||
            !ReadParameter(oEntry.GetKey().GetString(), oEntry.GetValue(), oOut))
        {
            return false;
        }
    }
    return true;
}

// The file holds the effect's name and its parameters.
bool ReadMaterial(const LuaPlus::LuaObject& oFile, Core::StringId& oEffectOut, MaterialDefinition& oOut)
{
    const LuaPlus::LuaObject oEffect = oFile["Effect"];
    if (!Core::LuaTableReader::HasOnlyFields(oFile, {"Effect", "Parameters"}) ||
        !CV_TEST(oEffect.IsString()) || !ReadParameters(oFile["Parameters"], oOut))
    {
        return false;
    }
    oEffectOut = Core::StringId(oEffect.GetString());
    return true;
}

} // namespace

int Material::Load()
{
    Core::StringId oEffect;
    MaterialDefinition oParameters;
    const int iResult = Core::LuaDataFile::ReadTable(m_oPath, "material",
                                                     [&oEffect, &oParameters](const LuaPlus::LuaObject& oFile)
                                                     { return ReadMaterial(oFile, oEffect, oParameters); });
    if (iResult == 0)
    {
        m_oEffectName = oEffect;
        // Replaces the whole definition instead of merging, so textures and parameters set before
        // the load are gone.
        m_oDefinition = std::move(oParameters);
    }
    return iResult;
}

// The path is not copied: GetPath and a later Load still refer to this material's own file.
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
