#include "Sources/Tuning/TruckColorPreset.h"

#include "Corvane/Core/DataCheck.h"
#include "Platform/LuaPlus/LuaTableIterator.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

using namespace Corvane;

bool TruckColorPreset::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    return Build(LuaObj);
}

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool TruckColorPreset::Build(const LuaPlus::LuaObject& LuaObj)
{
    for (LuaPlus::LuaTableIterator itPreset(LuaObj); itPreset; itPreset.Next())
    {
        const LuaPlus::LuaObject& oPreset = itPreset.GetValue();
        if (!oPreset.IsTable())
        {
            continue;
        }
        TruckColorPresetEntry oData;
        int iType = 0;
        if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPreset[ "MaskMap" ], iType ) ))
        {
            return false;
        }
        oData.m_iMaskMap = iType;
        if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPreset[ "Color1" ], oData.m_sColor1 ) ) ||
            !CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPreset[ "Color2" ], oData.m_sColor2 ) ) ||
            !CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPreset[ "Color3" ], oData.m_sColor3 ) ))
        {
            return false;
        }
        m_vEntries.push_back(oData);
    }
    return true;
}
// clang-format on
