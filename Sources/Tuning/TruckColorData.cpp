#include "Sources/Tuning/TruckColorData.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Math/Vector3.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

using namespace Corvane;

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool TruckColorData::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    if (!CV_TEST( LuaObj.IsTable() ))
    {
        return false;
    }
    Math::Vector3 vTemp;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Start" ], vTemp ) ))
    {
        return false;
    }
    m_vStart = Math::Vector4(vTemp.x, vTemp.y, vTemp.z, 0.0f);
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "End" ], vTemp ) ))
    {
        return false;
    }
    m_vEnd = Math::Vector4(vTemp.x, vTemp.y, vTemp.z, 0.0f);
    return true;
}
// clang-format on
