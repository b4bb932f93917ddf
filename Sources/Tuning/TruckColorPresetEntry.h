#pragma once
// One colour preset of a truck model as the table "TruckColorPresets" lists it: the paint mask by its
// position in the model's mask list and the names of the paint's three colour ranges. A plain record held
// by its TruckColorPreset.

#include <string>

struct TruckColorPresetEntry
{
    int m_iMaskMap = 0;    // position in the MaskMaps of the model's TruckMaskMapData
    std::string m_sColor1; // keys of TruckColorData records
    std::string m_sColor2;
    std::string m_sColor3;
};
