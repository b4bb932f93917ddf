#pragma once
// The engine's reverb presets, by the names the audio driver and level data use: the acoustic
// environments a sound can be given, "off" first. The exterior preset is what a race level plays
// outdoors; a tunnel volume switches to its own preset and back to the exterior one.

#include "Corvane/Core/StringEnumeration.h"

namespace Corvane::Audio
{

class ReverbPreset : public Core::StringEnumeration
{
public:
    enum Preset
    {
        REVERB_OFF,
        REVERB_GENERIC,
        REVERB_PADDED_CELL,
        REVERB_ROOM,
        REVERB_BATHROOM,
        REVERB_LIVING_ROOM,
        REVERB_STONE_ROOM,
        REVERB_AUDITORIUM,
        REVERB_CONCERT_HALL,
        REVERB_CAVE,
        REVERB_ARENA,
        REVERB_HANGAR,
        REVERB_CARPETED_HALLWAY,
        REVERB_HALLWAY,
        REVERB_STONE_CORRIDOR,
        REVERB_ALLEY,
        REVERB_FOREST,
        REVERB_CITY,
        REVERB_MOUNTAINS,
        REVERB_QUARRY,
        REVERB_PLAIN,
        REVERB_PARKING_LOT,
        REVERB_SEWER_PIPE,
        REVERB_UNDERWATER,
        REVERB_EXTERIOR,
        REVERB_COUNT
    };

    explicit ReverbPreset(int iValue = REVERB_OFF) { m_iIndex = GetIndex(iValue); }
    const Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return REVERB_COUNT + 1; }

    static const Core::StringEnumerator s_aTable[REVERB_COUNT + 1];
};

} // namespace Corvane::Audio
