#pragma once
// The colour presets of one truck model, a record of the table "TruckColorPresets"
// ("TUNING:/TRUCKCOLOR.CFG") keyed by the model's name ("COE_01" ... "LN_03"). A plain record owned by the
// race manager's factory. The race manager's colour presets (per local player and truck model, the custom
// preset last) are derived from these records when it is created (BuildPresets) and kept by the statics
// below, which work on the race manager's colour tables and hold nothing of their own.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "QelUtils/Common/QelFactory.h"
#include "Sources/Tuning/TruckColorData.h"
#include "Sources/Tuning/TruckColorPresetEntry.h"
#include "Sources/Tuning/TruckMaskMapData.h"
#include "Sources/Tuning/TruckPaint.h"

#include <cstdint>
#include <vector>

class GwRaceManager;

class TruckColorPreset
{
public:
    // Stores the key, then reads the entries.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);
    // Appends one entry per value of the table that is itself a table; the first entry that fails a check is
    // reported and ends the reading with false, the entries before it kept.
    bool Build(const LuaPlus::LuaObject& LuaObj);

    // The truck model the key names, in TruckType order; the model count for any other key.
    std::uint32_t GetModel() const;
    // One paint per entry, appended in order and numbered by its place: the mask of the entry's index among
    // the masks of the model's first TruckMaskMaps record, the entry's three colours from oColors. The
    // first entry past uMaxPaints, naming a colour the table lacks, or a mask the model does not have, is
    // reported and ends the building with false, the paints before it kept.
    bool BuildPaints(const QelFactory<TruckColorData>& oColors, const QelFactory<TruckMaskMapData>& oMasks,
                     std::uint32_t uMaxPaints, std::vector<TruckPaint>& vPaints) const;

    // Each record's presets as the table lists them, the same for both players, then every model's custom
    // preset last; the first two masks the presets use become the model's default masks. CV_E_FAILED
    // (reported) at the first record whose key names no model or whose paints fail to build; a model
    // without presets is reported and its custom preset has no colours.
    static int BuildPresets(GwRaceManager& oManager);
    // The player's custom preset of the model becomes a copy of its first preset, and the player's custom
    // colours of the model that preset's colours; nothing for a model without presets.
    static void ResetCustomPreset(GwRaceManager& oManager, std::uint32_t uPlayer, std::uint32_t uModel);
    // The player's custom preset of the model paints with the player's custom colours and the model's custom
    // mask; nothing for a model without presets.
    static void LinkCustomPreset(GwRaceManager& oManager, std::uint32_t uPlayer, std::uint32_t uModel);
    // One of the model's presets at random, never the custom one; null for a model out of range or with no
    // preset but the custom one.
    static const TruckPaint* PickRandomPreset(const GwRaceManager& oManager, std::uint32_t uModel);

    Corvane::Core::StringId m_oKey;
    std::vector<TruckColorPresetEntry> m_vEntries;

private:
    // The steps of BuildPresets: this record's presets for both players, then every model's custom preset.
    bool AddModelPresets(GwRaceManager& oManager, std::uint32_t uModel) const;
    static void AddCustomPresets(GwRaceManager& oManager);
};
