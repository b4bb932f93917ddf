/*
 * Gives each drift style its name, in enum order; the closing "The end" row counts towards the six
 * of SizeOf.
 */
#include "Common/Racing/Vehicle/DriftStyle.h"

const Corvane::Core::StringEnumerator DriftStyle::s_aTable[6] = {
    {E_DRIFT_NONE, 0, "None", "None"},
    {E_DRIFT_HANDBRAKE, 0, "Handbrake", "Handbrake"},
    {E_DRIFT_BRAKE, 0, "Brake", "Brake"},
    {E_DRIFT_BRAKE_HANDBRAKE, 0, "Brake_Handbrake", "Brake_Handbrake"},
    {E_DRIFT_ARCADE, 0, "Arcade_Drift", "Arcade_Drift"},
    {5, 0, "The end", "The end"}};
