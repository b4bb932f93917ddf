#pragma once
// The paint masks of one truck model, a record of the table "TruckMaskMaps" ("TUNING:/TRUCKCOLOR.CFG"); a
// colour preset picks one of them by its position. A plain record owned by the race manager's factory.

#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "Sources/Truck/TruckTypeEnum.h"

#include <vector>

class TruckMaskMapData
{
public:
    // Reads "Type" (the model plus one) and loads the textures of "MaskMaps" in list order; a failed check
    // is reported and ends the reading with false, the textures loaded before it kept.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);

    Corvane::Core::StringId m_oKey;
    int m_iType = TruckTypeEnum::COE_1; // the truck model
    std::vector<Corvane::Graphics::TextureManager::TextureHolder> m_vMaskMaps;
};
