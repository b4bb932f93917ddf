#include "Sources/Showroom/HalvardType.h"

#include "Corvane/Core/DataCheck.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

#include <algorithm>

using namespace Corvane;

namespace
{

constexpr int s_iLastColor = 5;
constexpr int s_iLastWheel = 2;

} // namespace

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool HalvardType::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    int iType = 0;
    int iColor = 0;
    int iWheel = 0;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Type" ], iType ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Color" ], iColor ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Wheel" ], iWheel ) ))
    {
        return false;
    }
    m_iType = iType <= 0 ? 0 : 1;
    m_iColor = std::clamp(iColor, 0, s_iLastColor);
    m_iWheel = m_iType == 0 ? std::clamp(iWheel, 0, s_iLastWheel) : 0;
    return true;
}
// clang-format on
