#include "Sources/Tuning/TruckMaskMapData.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

#include <string>

using namespace Corvane;

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool TruckMaskMapData::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    if (!CV_TEST( LuaObj.IsTable() ))
    {
        return false;
    }
    int iType = 0;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Type" ], iType ) ))
    {
        return false;
    }
    std::vector<std::string> vMaskMap;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "MaskMaps" ], vMaskMap ) ))
    {
        return false;
    }
    // The table counts its models from 1; a value outside 1 to 6 counts as the first model.
    m_iType = iType >= TruckTypeEnum::COE_2 + 1 && iType <= TruckTypeEnum::LN_3 + 1 ? iType - 1 : TruckTypeEnum::COE_1;
    m_vMaskMaps.clear();
    for (auto it = vMaskMap.begin(); it != vMaskMap.end(); ++it)
    {
        Graphics::TextureManager::TextureHolder xMaskMap;
        if (!CV_TEST( Graphics::GetTextureManager()->Load( xMaskMap, *it ) == CV_OK ))
        {
            return false;
        }
        m_vMaskMaps.push_back(xMaskMap);
    }
    return true;
}
// clang-format on
