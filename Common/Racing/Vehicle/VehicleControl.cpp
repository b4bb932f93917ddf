/*
 * Backs the control kinds with a name table whose row positions match the enum values, closing row
 * included.
 */
#include "Common/Racing/Vehicle/VehicleControl.h"

const Corvane::Core::StringEnumerator VehicleControl::s_aTable[4] = {
    {E_CONTROL_HUMAN, 0, "Human", "Human"},
    {E_CONTROL_AI, 0, "AI", "AI"},
    {E_CONTROL_NETWORK, 0, "Network", "Network"},
    {3, 0, "The end", "The end"}};

VehicleControl VehicleControlEnum(int iValue)
{
    return VehicleControl(iValue);
}
