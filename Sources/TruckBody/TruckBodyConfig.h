#pragma once
// Which variant of each body part a truck shows: one code per row of its model's body-part table (17 the
// "A_" meshes, 33 the "B_" meshes), set from the bodywork upgrades of its set-up. A plain value held by the
// race manager per racer; the truck reads its racer's codes when it builds its body parts.

#include "Sources/Truck/TruckTypeEnum.h"

class TruckUpgradeConfig;

class TruckBodyConfig
{
public:
    static constexpr int s_iCodeCount = 40;
    static constexpr int s_iCodeA = 17;
    static constexpr int s_iCodeB = 33;

    // Model COE_1 with every row showing its "A_" variant.
    TruckBodyConfig();

    // Every code, the part count and the cab code become 0; the model stays.
    void Clear();
    // Clears, takes the model, its part count and cab code ("A_Cab"), and gives every row of it the code.
    void Init(const TruckTypeEnum& oModel, const int& iCode);
    // Takes the model of the set-up and the codes of its bodywork upgrades, element by element (a later
    // element wins a shared row); the part count stays, so a change of model needs Init first. A position
    // outside the part count is left alone.
    void ApplyUpgrades(const TruckUpgradeConfig& oSetup);

    int m_iModel = TruckTypeEnum::COE_1; // a TruckType value
    int m_aiCodes[s_iCodeCount] = {};    // by body-part row; 0 past the part count
    int m_iPartCount = 0;                // rows of the model's table
    int m_iCabCode = 0;                  // 17 once initialised for a model
};
