/*
 * Turns the rows of the maxima table into the array of five maxima per truck model. Build reads
 * one record from its Lua table; once the table is loaded, CopyMaxima walks it and writes each
 * record into the row of the model it names. CopyMaxima leaves the rows of models without a record
 * alone, so ResetMaxima has to run before it, not after, for those models to hold the defaults.
 */
#include "Sources/Tuning/TruckMaxStatsData.h"

#include "Corvane/Core/DataCheck.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

#include <algorithm>
#include <iterator>

using namespace Corvane;

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool TruckMaxStatsData::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    // The chain stops at the first failed read, so the maxima after it keep the values they had.
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Speed" ],
                                                m_vMaxStats[ E_CHARACTERISTICS_SPEED ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Handling" ],
                                                m_vMaxStats[ E_CHARACTERISTICS_HANDLING ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Acceleration" ],
                                                m_vMaxStats[ E_CHARACTERISTICS_ACCELERATION ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Braking" ],
                                                m_vMaxStats[ E_CHARACTERISTICS_BRAKING ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "EngineResistance" ],
                                                m_vMaxStats[ E_CHARACTERISTICS_ENGINE_RESISTANCE ] ) ))
    {
        return false;
    }
    // The read goes through a local, so a failed one leaves m_iTruck as it was.
    int TruckType = m_iTruck;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Truck" ], TruckType ) ))
    {
        return false;
    }
    m_iTruck = TruckType;
    return true;
}
// clang-format on

bool TruckMaxStatsData::CopyMaxima(const QelFactory<TruckMaxStatsData>& oTable, ModelMaxima& aMaxima)
{
    bool bCopied = true;
    oTable.ForEachRecord(
        [&](const Core::StringId&, const TruckMaxStatsData& oStats)
        {
            // The callback cannot end the walk, so after a failure bCopied short-circuits the test
            // and later records are neither copied nor reported.
            if (!bCopied || !CV_TEST(oStats.m_iTruck >= 0 &&
                                     oStats.m_iTruck < static_cast<int>(TruckUpgradeData::s_uModelCount)))
            {
                bCopied = false;
                return;
            }
            // A second record for the same model overwrites the first one's row.
            std::copy(std::begin(oStats.m_vMaxStats), std::end(oStats.m_vMaxStats),
                      std::begin(aMaxima[oStats.m_iTruck]));
        });
    return bCopied;
}

void TruckMaxStatsData::ResetMaxima(ModelMaxima& aMaxima)
{
    const TruckMaxStatsData oDefault;
    for (int(&aStats)[s_iStatCount] : aMaxima)
    {
        std::copy(std::begin(oDefault.m_vMaxStats), std::end(oDefault.m_vMaxStats), std::begin(aStats));
    }
}
