/*
 * Loads the ratios and base values that scale a set-up's characteristics, and picks the set to
 * use. Build fills one record from Lua and checks that the single values are there, but takes the
 * three base curves as they come. FindDefault later looks up the record "Default" and checks its
 * curves, so the curves of other records are never tested here. Code that takes its set from
 * FindDefault can rely on the curve lengths and on last values other than 0.
 */
#include "Sources/Tuning/TruckUpgradeCoeffsData.h"

#include "Corvane/Core/DataCheck.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

using namespace Corvane;

namespace
{

// Values 1 to the list's count, as numbers; no list adds nothing.
void AppendCurve(const LuaPlus::LuaObject& oList, std::vector<float>& vCurve)
{
    // A missing list counts as 0 values, so the curve stays empty and the gap shows only in
    // FindDefault.
    const int iCount = oList.IsTable() ? oList.GetTableCount() : 0;
    for (int i = 1; i <= iCount; ++i)
    {
        // Values are added behind those already there, so Build expects a record whose curves are
        // still empty.
        vCurve.push_back(oList[i].GetFloat());
    }
}

} // namespace

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool TruckUpgradeCoeffsData::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    // Two keys differ from their index names: "Braking" fills E_RATIOS_BRAKING_TIME and
    // "EngineResistance" fills E_RATIOS_ENGINE_LIFE.
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Speed" ], m_vRatios[ E_RATIOS_SPEED ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Acceleration" ],
                                                m_vRatios[ E_RATIOS_ACCELERATION ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "GroundLinearDamping" ],
                                                m_vRatios[ E_RATIOS_GROUND_LINEAR_DAMPING ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Braking" ], m_vRatios[ E_RATIOS_BRAKING_TIME ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "EngineResistance" ],
                                                m_vRatios[ E_RATIOS_ENGINE_LIFE ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "BoostGain" ], m_vRatios[ E_RATIOS_BOOST_GAIN ] ) ))
    {
        return false;
    }
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "BrakingTimeBase" ],
                                                m_oBasisCharacteristics.m_fBrakingTime ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "EngineResistanceBase" ],
                                                m_oBasisCharacteristics.m_fEngineResistance ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "BoostGainBase" ],
                                                m_oBasisCharacteristics.m_fBoostGain ) ))
    {
        return false;
    }
    AppendCurve(LuaObj["SpeedBase"], m_oBasisCharacteristics.m_vSpeedBase);
    AppendCurve(LuaObj["AccelerationBase"], m_oBasisCharacteristics.m_vAccelerationBase);
    AppendCurve(LuaObj["GroundLinearDampingBase"], m_oBasisCharacteristics.m_vGroundLinearDampingBase);
    // Set last, so the flag is raised only after every checked value has been read.
    m_oBasisCharacteristics.m_bLoaded = true;
    return true;
}
// clang-format on

const TruckUpgradeCoeffsData*
TruckUpgradeCoeffsData::FindDefault(const QelFactory<TruckUpgradeCoeffsData>& oTable)
{
    const TruckUpgradeCoeffsData* pDefault = oTable.Find(Core::StringId("Default"));
    if (!CV_TEST(pDefault != nullptr))
    {
        return nullptr;
    }
    const TruckBasisCharacteristics& oBases = pDefault->m_oBasisCharacteristics;
    // The empty test must come first, because back() on an empty vector is undefined. A speed
    // curve of 10, 20, 0 is refused, since scaling divides by the last value.
    if (!CV_TEST(!oBases.m_vSpeedBase.empty() && oBases.m_vSpeedBase.back() != 0.0f) ||
        !CV_TEST(!oBases.m_vAccelerationBase.empty() && oBases.m_vAccelerationBase.back() != 0.0f) ||
        !CV_TEST(oBases.m_vGroundLinearDampingBase.size() >= 2))
    {
        return nullptr;
    }
    return pDefault;
}
