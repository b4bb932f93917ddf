/*
 * Defines the table that ties preset values to their names; ReverbPreset hands it to its string
 * enumeration base through GetTable and SizeOf.
 */
#include "Corvane/Audio/ReverbPreset.h"

namespace Corvane::Audio
{

// The enum counts up from 0, so a preset put in or taken out before the exterior one shifts its
// value and stops the build here.
static_assert(ReverbPreset::REVERB_EXTERIOR == 24,
              "level data and the tunnel action know the exterior preset by its value");

// Rows stand in enum order, so a row's index equals its value: REVERB_CAVE is 9 and sits at index
// 9. The 25 presets and the closing row make 26, the size SizeOf gives.
const Core::StringEnumerator ReverbPreset::s_aTable[REVERB_COUNT + 1] = {
    {REVERB_OFF, 0, "off", "off"},
    {REVERB_GENERIC, 0, "generic", "generic"},
    {REVERB_PADDED_CELL, 0, "padded_cell", "padded_cell"},
    {REVERB_ROOM, 0, "room", "room"},
    {REVERB_BATHROOM, 0, "bathroom", "bathroom"},
    {REVERB_LIVING_ROOM, 0, "living_room", "living_room"},
    {REVERB_STONE_ROOM, 0, "stone_room", "stone_room"},
    {REVERB_AUDITORIUM, 0, "auditorium", "auditorium"},
    {REVERB_CONCERT_HALL, 0, "concert_hall", "concert_hall"},
    {REVERB_CAVE, 0, "cave", "cave"},
    {REVERB_ARENA, 0, "arena", "arena"},
    {REVERB_HANGAR, 0, "hangar", "hangar"},
    {REVERB_CARPETED_HALLWAY, 0, "carpeted_hallway", "carpeted_hallway"},
    {REVERB_HALLWAY, 0, "hallway", "hallway"},
    {REVERB_STONE_CORRIDOR, 0, "stone_corridor", "stone_corridor"},
    {REVERB_ALLEY, 0, "alley", "alley"},
    {REVERB_FOREST, 0, "forest", "forest"},
    {REVERB_CITY, 0, "city", "city"},
    {REVERB_MOUNTAINS, 0, "mountains", "mountains"},
    {REVERB_QUARRY, 0, "quarry", "quarry"},
    {REVERB_PLAIN, 0, "plain", "plain"},
    {REVERB_PARKING_LOT, 0, "parking_lot", "parking_lot"},
    {REVERB_SEWER_PIPE, 0, "sewer_pipe", "sewer_pipe"},
    {REVERB_UNDERWATER, 0, "underwater", "underwater"},
    {REVERB_EXTERIOR, 0, "exterior_reverb01", "exterior_reverb01"},
    {REVERB_COUNT, 0, "The end", "The end"}};

} // namespace Corvane::Audio
