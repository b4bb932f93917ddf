/*
 * Loads an effect's description from a Lua file and then runs it as a countdown. Load fills in the
 * duration, the loop flag and the material; Start copies the duration into the time left, and
 * Update wears that down to zero, the value that marks a stopped effect. Load has to succeed
 * before Start, since a duration above zero is what marks an effect as loaded. The manager pointer
 * ties the instance to the list it is updated from, and either side may go first.
 */
#include "Corvane/Graphics/HHParticleEffectInstance.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HHParticlesManager.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>

namespace Corvane::Graphics
{

namespace
{

constexpr double s_dMaxDuration = 3600.0;

// The effect file and the effect's name in it; false when the path has no name after a file.
bool SplitEffectPath(const Core::VirtualPath& oPath, Core::VirtualPath& oFile, std::string& sEffect)
{
    const std::string& sPath = oPath.GetString();
    const std::size_t uSeparator = sPath.find_last_of("/\\");
    // Refuses a path without a separator, one whose only separator comes first (no file) and one
    // that ends in a separator (no effect name).
    if (uSeparator == std::string::npos || uSeparator == 0 || uSeparator + 1 == sPath.size())
    {
        return false;
    }
    const Core::VirtualPath oFilePart(sPath.substr(0, uSeparator));
    // "QZR/PARTICLES/SMOKE.HFX/Spawner" gives the file "DATA:/QZR/PARTICLES/SMOKE.HFX" and the
    // effect "Spawner"; a file part that has its own root is kept as it is.
    oFile = oFilePart.GetRoot().empty() ? Core::VirtualPath("DATA:/" + oFilePart.GetString()) : oFilePart;
    sEffect = sPath.substr(uSeparator + 1);
    return true;
}

// Reads the effect's table from the file's table: a duration, a material name and the loop flag, all
// optional.
bool ReadEffect(lua_State* pLua, int iFile, const std::string& sEffect, float& fDuration,
                std::string& sMaterial, bool& bLoop)
{
    Core::LuaTableReader::PushField(pLua, iFile, sEffect.c_str());
    // An absolute index, so it still names the effect's table when further values are pushed.
    const int iEffect = lua_gettop(pLua);
    if (!CV_TEST(lua_istable(pLua, iEffect)) ||
        !Core::LuaTableReader::HasOnlyFields(pLua, iEffect, {"Duration", "Material", "Loop"}) ||
        !Core::LuaTableReader::ReadString(pLua, iEffect, "Material", sMaterial) ||
        !Core::LuaTableReader::ReadFlag(pLua, iEffect, "Loop", bLoop))
    {
        return false;
    }
    double dDuration = HHParticleEffectInstance::s_fDefaultDuration;
    const int iType = Core::LuaTableReader::ReadNumber(pLua, iEffect, "Duration", dDuration);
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
    // The file is read into locals, so a refused file cannot leave the instance half changed.
    float fDuration = 0.0f;
    std::string sMaterial;
    bool bLoop = false;
    const int iResult =
        Core::LuaDataFile::Read(oFile, "effect file",
                                [&](lua_State* pLua, int iFile)
                                { return ReadEffect(pLua, iFile, sEffect, fDuration, sMaterial, bLoop); });
    if (iResult != 0)
    {
        std::fprintf(stderr, "particles: effect %s not loaded\n", oPath.c_str());
        return iResult;
    }
    m_sPath = oPath.GetString();
    m_fDuration = fDuration;
    m_bLoop = bLoop;
    // A new load also ends a run in progress; the effect then waits for the next Start.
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
    // A looping effect keeps its full time left and so stays running until Stop. Otherwise, with
    // 1.5 seconds left, a step of 1 leaves 0.5 and the next is clamped to 0, which ends the run.
    if (Running() && !m_bLoop && fSeconds > 0.0f)
    {
        m_fTimeLeft = std::max(0.0f, m_fTimeLeft - fSeconds);
    }
}

void HHParticleEffectInstance::SetAttribute(Core::StringId oName, float fValue)
{
    const auto it = std::find_if(m_vAttributes.begin(), m_vAttributes.end(),
                                 [oName](const auto& oAttribute) { return oAttribute.first == oName; });
    if (it != m_vAttributes.end())
    {
        it->second = fValue;
        return;
    }
    m_vAttributes.emplace_back(oName, fValue);
}

float HHParticleEffectInstance::GetAttribute(Core::StringId oName) const
{
    const auto it = std::find_if(m_vAttributes.begin(), m_vAttributes.end(),
                                 [oName](const auto& oAttribute) { return oAttribute.first == oName; });
    return it != m_vAttributes.end() ? it->second : 0.0f;
}

} // namespace Corvane::Graphics
