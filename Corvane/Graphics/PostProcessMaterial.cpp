#include "Corvane/Graphics/PostProcessMaterial.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/ResultCode.h"

#include <cstdio>

namespace Corvane::Graphics
{

int PostProcessMaterial::Load()
{
    LuaPlus::LuaObject oFile;
    if (const int iResult = Core::LuaDataFile::Read(Core::VirtualPath(m_sPath), oFile))
    {
        return iResult;
    }
    const LuaPlus::LuaObject oEffect = oFile["Effect"];
    if (!CV_TEST(oEffect.IsString()) || !CV_TEST(oFile.GetTableCount() == 1))
    {
        std::fprintf(stderr, "renderer: material %s refused\n", m_sPath.c_str());
        return CV_E_FAILED;
    }
    m_oMaterial.SetEffectName(Core::StringId(oEffect.GetString()));
    return 0;
}

MaterialDefinition* PostProcessMaterial::GetDefinition(int iView)
{
    return iView >= 0 && iView < s_iViewCount ? &m_aDefinitions[iView] : nullptr;
}

} // namespace Corvane::Graphics
