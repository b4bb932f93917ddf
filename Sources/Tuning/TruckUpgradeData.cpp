/*
 * Reads one upgrade record from its Lua table, with the category deciding how far the reading
 * goes. The common fields come first: category, element, rank, price and the six characteristics.
 * A model upgrade then adds its truck, a bodywork upgrade its truck and body-part positions, and
 * other categories stop before both. Values out of range mostly leave the "none" default in place,
 * which users of the record must test before indexing with it.
 */
#include "Sources/Tuning/TruckUpgradeData.h"

#include "Corvane/Core/DataCheck.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

using namespace Corvane;

namespace
{

// Value i of the list goes to position i - 1; a list longer than the record's positions is reported and
// read up to them.
void ReadPositions(const LuaPlus::LuaObject& oPositions,
                   int (&aPositions)[TruckUpgradeData::s_iPositionCount])
{
    const int iCount = oPositions.GetTableCount();
    // The test only reports; the loop's second bound protects the array. A list of 8 is reported
    // and its first 6 values are read, while a list of 2 leaves positions 2 to 5 at -1, which ends
    // the list.
    CV_TEST(iCount <= TruckUpgradeData::s_iPositionCount);
    for (int i = 1; i <= iCount && i <= TruckUpgradeData::s_iPositionCount; ++i)
    {
        aPositions[i - 1] = oPositions[i].GetInteger();
    }
}

} // namespace

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool TruckUpgradeData::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    if (!CV_TEST( LuaObj.IsTable() ))
    {
        return false;
    }
    int iCategory = 0;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Category" ], iCategory ) ))
    {
        return false;
    }
    // Read as a signed number so that a negative value is caught here; cast first, -1 would become
    // a huge unsigned one.
    if (iCategory >= 0 && iCategory < static_cast<int>(s_uCategoryCount))
    {
        m_uCategory = static_cast<unsigned int>(iCategory);
    }
    int iElement = 0;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Element" ], iElement ) ))
    {
        return false;
    }
    // An element left at 28 makes TruckUpgradeConfig::Equip ignore the upgrade.
    if (iElement >= 0 && iElement < static_cast<int>(s_uElementCount))
    {
        m_uElement = static_cast<unsigned int>(iElement);
    }
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Rank" ], m_uRank ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Price" ], m_uPrice ) ))
    {
        return false;
    }
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Speed" ],
            m_vCharacteristics[ E_CHARACTERISTICS_SPEED ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Handling" ],
            m_vCharacteristics[ E_CHARACTERISTICS_HANDLING ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Acceleration" ],
            m_vCharacteristics[ E_CHARACTERISTICS_ACCELERATION ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Braking" ],
            m_vCharacteristics[ E_CHARACTERISTICS_BRAKING ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "EngineResistance" ],
            m_vCharacteristics[ E_CHARACTERISTICS_ENGINE_RESISTANCE ] ) ) ||
        !CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Suspension" ],
            m_vCharacteristics[ E_CHARACTERISTICS_SUSPENSION ] ) ))
    {
        return false;
    }
    // A category left at "none" ends here too, with success and m_uTruck still at 6.
    if (m_uCategory != s_uCategoryModel && m_uCategory != s_uCategoryBodywork)
    {
        return true;
    }
    unsigned int uTruckType = s_uModelCount;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Truck" ], uTruckType ) ))
    {
        return false;
    }
    if (m_uCategory == s_uCategoryModel)
    {
        // Stored as read, without a range test; TruckUpgradeConfig::Equip bounds the model before
        // it looks up maxima.
        m_uTruck = uTruckType;
        return true;
    }
    if (uTruckType < s_uModelCount)
    {
        m_uTruck = uTruckType;
    }
    const LuaPlus::LuaObject oPositions = LuaObj["Positions"];
    // The list is optional: without it every position stays -1 and the record still counts as
    // read.
    if (oPositions.IsTable())
    {
        ReadPositions(oPositions, m_aPositions);
    }
    return true;
}
// clang-format on
