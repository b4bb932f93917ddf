#pragma once
// The six truck models' body-part tables, in TruckType order: one row per breakable part. Rows are
// addressed by their position, which the codes of a body configuration and the bodywork upgrades use.
// Built once, on first use, and never changed.

#include "Sources/TruckBody/TruckBodyPartDef.h"

#include <cstdint>

// The rows of the model's table (23, 23, 19, 19, 18 and 19 of them); null, with a count of 0, for a value
// that is no model.
const TruckBodyPartDef* GetTruckBodyPartTable(int iModel, std::uint32_t& uCount);
// The model's row count; 0 for a value that is no model.
std::uint32_t GetTruckBodyPartCount(int iModel);
