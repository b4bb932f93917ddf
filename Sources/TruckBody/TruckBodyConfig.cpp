/*
 * Holds a truck's variant code for each body-part row: Init fills the rows with one code, then
 * ApplyUpgrades overwrites those that bodywork upgrades name. The part count set by Init bounds
 * what an upgrade may write.
 */
#include "Sources/TruckBody/TruckBodyConfig.h"

#include "Sources/TruckBody/TruckBodyPartTables.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"

#include <algorithm>

TruckBodyConfig::TruckBodyConfig()
{
    Init(TruckTypeEnum(TruckTypeEnum::COE_1), s_iCodeA);
}

void TruckBodyConfig::Clear()
{
    std::fill(std::begin(m_aiCodes), std::end(m_aiCodes), 0);
    m_iPartCount = 0;
    m_iCabCode = 0;
}

void TruckBodyConfig::Init(const TruckTypeEnum& oModel, const int& iCode)
{
    Clear();
    m_iModel = oModel;
    m_iPartCount = static_cast<int>(GetTruckBodyPartCount(m_iModel));
    // A model without rows has no cab either. (A TruckTypeEnum holds one of the six: any other value reads as
    // the first model.)
    m_iCabCode = m_iPartCount > 0 ? s_iCodeA : 0;
    // Needs a part count of at most 40, the size of m_aiCodes.
    std::fill(m_aiCodes, m_aiCodes + m_iPartCount, iCode);
}

void TruckBodyConfig::ApplyUpgrades(const TruckUpgradeConfig& oSetup)
{
    m_iModel = static_cast<int>(oSetup.GetModel());
    for (int iElement = 0; iElement < TruckUpgradeConfig::s_iElementCount; ++iElement)
    {
        const TruckUpgradeData* pUpgrade = oSetup.GetUpgrade(iElement);
        // A missing upgrade, another category or a rank above 1 leaves its rows as they were.
        if (pUpgrade == nullptr || pUpgrade->m_uCategory != TruckUpgradeData::s_uCategoryBodywork ||
            pUpgrade->m_uRank > 1)
        {
            continue;
        }
        const int iCode = pUpgrade->m_uRank == 0 ? s_iCodeA : s_iCodeB;
        for (const int iPosition : pUpgrade->m_aPositions)
        {
            // -1 ends the list early: positions 3, 2, -1 write rows 3 and 2 and stop.
            if (iPosition == -1)
            {
                break;
            }
            if (iPosition >= 0 && iPosition < m_iPartCount)
            {
                m_aiCodes[iPosition] = iCode;
            }
        }
    }
}
