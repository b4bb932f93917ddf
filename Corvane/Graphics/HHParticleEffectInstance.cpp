#include "Corvane/Graphics/HHParticleEffectInstance.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HHParticlesManager.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Corvane::Graphics
{

namespace
{

constexpr double s_dMaxDuration = 3600.0;
// The file runs into this global table, which is dropped before and after each load.
constexpr const char* s_szFileTable = "CvEffectFile";

// The effect file and the effect's name in it; false when the path has no name after a file.
bool SplitEffectPath(const Core::VirtualPath& oPath, Core::VirtualPath& oFile, std::string& sEffect)
{
    const std::string& sPath = oPath.GetString();
    const std::size_t uSeparator = sPath.find_last_of("/\\");
    if (uSeparator == std::string::npos || uSeparator == 0 || uSeparator + 1 == sPath.size())
    {
        return false;
    }
    const Core::VirtualPath oFilePart(sPath.substr(0, uSeparator));
    oFile = oFilePart.GetRoot().empty() ? Core::VirtualPath("DATA:/" + oFilePart.GetString()) : oFilePart;
    sEffect = sPath.substr(uSeparator + 1);
    return true;
}

void DropFileTable(lua_State* pLua)
{
    lua_pushstring(pLua, s_szFileTable);
    lua_pushnil(pLua);
    lua_rawset(pLua, LUA_GLOBALSINDEX);
}

// True when the table's keys, if any, are "Duration" and "Material" (a typing error in a file is refused, not
// ignored).
bool HasOnlyEffectFields(lua_State* pLua, int iTable)
{
    lua_pushnil(pLua);
    while (lua_next(pLua, iTable) != 0)
    {
        lua_pop(pLua, 1);
        const bool bNamed = lua_type(pLua, -1) == LUA_TSTRING;
        const char* szKey = bNamed ? lua_tostring(pLua, -1) : "";
        if (!CV_TEST(bNamed && (std::strcmp(szKey, "Duration") == 0 || std::strcmp(szKey, "Material") == 0)))
        {
            lua_pop(pLua, 1);
            return false;
        }
    }
    return true;
}

// The effect's optional material name; false when the field is there but no string.
bool ReadMaterialName(lua_State* pLua, int iEffect, std::string& sMaterial)
{
    lua_pushstring(pLua, "Material");
    lua_rawget(pLua, iEffect);
    const int iType = lua_type(pLua, -1);
    if (iType == LUA_TSTRING)
    {
        sMaterial = lua_tostring(pLua, -1);
    }
    lua_pop(pLua, 1);
    return CV_TEST(iType == LUA_TNIL || iType == LUA_TSTRING);
}

// Reads the effect's table from the file's table (raw access: the file's table falls back to the globals).
bool ReadEffect(lua_State* pLua, const std::string& sEffect, float& fDuration, std::string& sMaterial)
{
    lua_pushstring(pLua, s_szFileTable);
    lua_rawget(pLua, LUA_GLOBALSINDEX);
    const int iFile = lua_gettop(pLua);
    lua_pushstring(pLua, sEffect.c_str());
    lua_rawget(pLua, iFile);
    const int iEffect = lua_gettop(pLua);
    if (!CV_TEST(lua_istable(pLua, iEffect)) || !HasOnlyEffectFields(pLua, iEffect) ||
        !ReadMaterialName(pLua, iEffect, sMaterial))
    {
        return false;
    }
    lua_pushstring(pLua, "Duration");
    lua_rawget(pLua, iEffect);
    const int iType = lua_type(pLua, -1);
    const double dDuration =
        iType == LUA_TNUMBER ? lua_tonumber(pLua, -1) : HHParticleEffectInstance::s_fDefaultDuration;
    // Written so that a NaN fails too.
    if (!CV_TEST((iType == LUA_TNIL || iType == LUA_TNUMBER) && dDuration > 0.0 &&
                 dDuration <= s_dMaxDuration))
    {
        return false;
    }
    fDuration = static_cast<float>(dDuration);
    return true;
}

} // namespace

HHParticleEffectInstance::~HHParticleEffectInstance()
{
    if (m_pManager)
    {
        m_pManager->Forget(this);
    }
}

int HHParticleEffectInstance::Load(const Core::VirtualPath& oPath, int)
{
    Core::VirtualPath oFile;
    std::string sEffect;
    if (!CV_TEST(SplitEffectPath(oPath, oFile, sEffect)))
    {
        return CV_E_FAILED;
    }
    if (!Core::FileSystemController::GetInstance().Exists(oFile))
    {
        std::fprintf(stderr, "particles: no effect file for %s\n", oPath.c_str());
        return CV_E_MISSING;
    }
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (!CV_TEST(pScript != nullptr))
    {
        return CV_E_FAILED;
    }
    lua_State* pLua = pScript->GetState();
    DropFileTable(pLua);
    const int iTop = lua_gettop(pLua);
    float fDuration = 0.0f;
    std::string sMaterial;
    const bool bRun = CV_TEST(pScript->DoFile(oFile, s_szFileTable) == 0);
    const bool bRead = bRun && ReadEffect(pLua, sEffect, fDuration, sMaterial);
    lua_settop(pLua, iTop);
    DropFileTable(pLua);
    if (!bRead)
    {
        std::fprintf(stderr, "particles: effect %s refused%s%s\n", oPath.c_str(), bRun ? "" : ": ",
                     bRun ? "" : pScript->GetLastError().c_str());
        return CV_E_FAILED;
    }
    m_sPath = oPath.GetString();
    m_fDuration = fDuration;
    m_fTimeLeft = 0.0f;
    m_pMaterial = nullptr;
    if (!sMaterial.empty() && m_pManager)
    {
        m_pMaterial = m_pManager->GetMaterial(sMaterial);
    }
    return 0;
}

void HHParticleEffectInstance::Start(const Math::Matrix34& oWorld)
{
    if (!CV_TEST(IsLoaded()))
    {
        return;
    }
    m_oStartMatrix = oWorld;
    m_fTimeLeft = m_fDuration;
}

void HHParticleEffectInstance::Update(float fSeconds)
{
    if (Running() && fSeconds > 0.0f)
    {
        m_fTimeLeft = std::max(0.0f, m_fTimeLeft - fSeconds);
    }
}

} // namespace Corvane::Graphics
