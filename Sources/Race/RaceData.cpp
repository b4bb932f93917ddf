#include "Sources/Race/RaceData.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Platform/LuaPlus/LuaTableIterator.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

using namespace Corvane;

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool RaceData::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    if (!CV_TEST( LuaObj.IsTable() ))
    {
        return false;
    }
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "CLM" ], m_sCLM ) ))
    {
        return false;
    }
    std::string sMName;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Name" ], sMName ) ))
    {
        return false;
    }
    int iType = 1;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Type" ], iType ) ))
    {
        return false;
    }
    m_iName = Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(sMName));
    std::string sMap;
    if (LuaPlus::LuaPlusWrapper::Get(LuaObj["Map"], sMap) && !sMap.empty() &&
        !CV_TEST( Graphics::GetTextureManager()->Load( m_xMap, sMap ) == CV_OK ))
    {
        return false;
    }
    m_iType = iType;

    // A path without "DayTime" is raced at the time of the path before it.
    int iDayTime = 0;
    const auto ReadPath = [&](const LuaPlus::LuaObject& oPath, RacePathData& oPathData)
    {
        if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPath[ "Name" ], oPathData.m_sPath ) ))
        {
            return false;
        }
        LuaPlus::LuaPlusWrapper::Get(oPath["Preview"], oPathData.m_sPreview);
        LuaPlus::LuaPlusWrapper::Get(oPath["PreviewChannel"], oPathData.m_vPreviewChannel);
        LuaPlus::LuaPlusWrapper::Get(oPath["PreviewIndex"], oPathData.m_fPreviewIndex);
        LuaPlus::LuaPlusWrapper::Get(oPath["Laps"], oPathData.m_uLaps);
        LuaPlus::LuaPlusWrapper::Get(oPath["Distance"], oPathData.m_fDistance);
        LuaPlus::LuaPlusWrapper::Get(oPath["Difficulty"], oPathData.m_iDifficulty);
        LuaPlus::LuaPlusWrapper::Get(oPath["DayTime"], iDayTime);
        oPathData.m_iDayTime = iDayTime;
        oPathData.m_bHasRainSound = LuaPlus::LuaPlusWrapper::Get(oPath["RainSound"], oPathData.m_sRainSound);
        return true;
    };
    const LuaPlus::LuaObject oPaths = LuaObj["Paths"];
    for (LuaPlus::LuaTableIterator it(oPaths); it; it.Next())
    {
        if (!it.GetValue().IsTable())
        {
            continue;
        }
        RacePathData oPathData;
        if (!ReadPath(it.GetValue(), oPathData))
        {
            return false;
        }
        m_vPaths.push_back(oPathData);
    }
    return !m_sCLM.empty() && !m_oKey.IsEmpty();
}
// clang-format on
