/*
 * Loads a skin set from a Lua data file. Load first looks for a failure set for the path, then has
 * the file's table passed to ReadSkinset, which loads the texture and gives each entry of Skins to
 * ReadSkin, which in turn gets its rectangle from ReadRect. A reader returns false at the first
 * thing it refuses, and results are handed out only after everything before them has succeeded.
 */
#include "Corvane/Graphics/SkinsetManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/ResultCode.h"

#include <array>

namespace Corvane::Graphics
{

namespace
{

constexpr int s_iRectValues = 4;
// Whole numbers up to 65536 are exact in a float, so reading the checked values with GetFloat
// loses nothing.
constexpr double s_dMaxTexel = 65536.0;

bool ReadRect(const LuaPlus::LuaObject& oRect, Math::Vector4& vOut)
{
    if (!CV_TEST(oRect.IsTable() && oRect.GetTableCount() == s_iRectValues))
    {
        return false;
    }
    std::array<float, s_iRectValues> afValues{};
    for (int i = 0; i < s_iRectValues; ++i)
    {
        // Lua arrays count from 1: i = 0 reads entry 1 and i = 3 reads entry 4.
        const LuaPlus::LuaObject oValue = oRect[i + 1];
        if (!CV_TEST(oValue.IsNumber() &&
                     Core::LuaTableReader::IsWholeInRange(oValue.GetNumber(), 0.0, s_dMaxTexel)))
        {
            return false;
        }
        afValues[static_cast<std::size_t>(i)] = oValue.GetFloat();
    }
    vOut = Math::Vector4(afValues[0], afValues[1], afValues[2], afValues[3]);
    return true;
}

bool ReadSkin(const LuaPlus::LuaObject& oSkin, Skinset& oSet)
{
    if (!CV_TEST(oSkin.IsTable()) || !Core::LuaTableReader::HasOnlyFields(oSkin, {"Name", "Rect"}))
    {
        return false;
    }
    const LuaPlus::LuaObject oName = oSkin["Name"];
    Math::Vector4 vRect;
    // The order matters: GetString is called only on a string, and the skin is added only once its
    // rectangle has been read. A repeated name makes AddSkin return false, which refuses the
    // entry.
    return CV_TEST(oName.IsString() && oName.GetString()[0] != '\0') && ReadRect(oSkin["Rect"], vRect) &&
           CV_TEST(oSet.AddSkin(oName.GetString(), vRect));
}

bool ReadSkinset(const LuaPlus::LuaObject& oFile, const Core::VirtualPath& oPath,
                 Core::StrongPtr<Skinset>& pOut)
{
    const LuaPlus::LuaObject oTexture = oFile["Texture"];
    if (!Core::LuaTableReader::HasOnlyFields(oFile, {"Texture", "Skins"}) || !CV_TEST(oTexture.IsString()))
    {
        return false;
    }
    TextureManager::TextureHolder pTexture =
        GetTextureManager()->Load(Core::VirtualPath(oTexture.GetString()));
    if (!CV_TEST(pTexture))
    {
        return false;
    }
    // The set is filled privately and reaches pOut only when every skin has been accepted.
    Core::StrongPtr<Skinset> pSet(new Skinset(oPath.GetString(), pTexture));
    if (!Core::LuaTableReader::ReadEntries(oFile["Skins"], [&pSet](const LuaPlus::LuaObject& oSkin)
                                           { return ReadSkin(oSkin, *pSet); }))
    {
        return false;
    }
    pOut = pSet;
    return true;
}

} // namespace

SkinsetManager& SkinsetManager::GetInstance()
{
    static SkinsetManager s_oInstance;
    return s_oInstance;
}

SkinsetManager* GetSkinsetManager()
{
    return &SkinsetManager::GetInstance();
}

int SkinsetManager::Load(const Core::VirtualPath& oPath, Core::StrongPtr<Skinset>& pOut)
{
    // A non-zero code set for this path is returned before the file is read.
    if (const int iFailure = m_oFailures.Find(oPath))
    {
        return iFailure;
    }
    Core::StrongPtr<Skinset> pRead;
    const int iResult = Core::LuaDataFile::ReadTable(oPath, "skin set",
                                                     [&oPath, &pRead](const LuaPlus::LuaObject& oFile)
                                                     { return ReadSkinset(oFile, oPath, pRead); });
    if (iResult == CV_OK)
    {
        pOut = pRead;
    }
    return iResult;
}

} // namespace Corvane::Graphics
