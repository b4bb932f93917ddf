/*
 * Registers the driving events with the input manager from two constant tables, one per device.
 * BindPad and BindKeyboard each walk their table in order and pass every row's event, trigger and
 * code with the device number, then 0 for the pad or 1 for the keyboard. Neither remembers earlier
 * calls, so a second call passes its whole table again.
 */
#include "Common/Racing/Vehicle/VehicleInputBindings.h"

#include "Corvane/Input/InputManager.h"

using namespace Corvane;

namespace
{

struct InputBinding
{
    int iEvent;
    // Dereferenced for each row when binding, so it must not be null.
    const Input::InputTrigger* pTrigger;
    int iCode;
};
// One code may feed several events: 17 gives 110 and 111 through the down trigger and 112 through
// the press trigger.
const InputBinding s_aPadBindings[] = {
    {100, &Input::g_oTriggerStickMove, 23},   {101, &Input::g_oTriggerStickMove, 22},
    {104, &Input::g_oTriggerStickMove, 0},    {107, &Input::g_oTriggerButtonPress, 16},
    {110, &Input::g_oTriggerButtonDown, 17},  {111, &Input::g_oTriggerButtonDown, 17},
    {112, &Input::g_oTriggerButtonPress, 17}, {113, &Input::g_oTriggerButtonPress, 19},
    {105, &Input::g_oTriggerButtonPress, 21}, {106, &Input::g_oTriggerButtonDown, 20},
    {108, &Input::g_oTriggerButtonDown, 18},  {115, &Input::g_oTriggerButtonPress, 19},
};
// Events 102, 103 and 114 are bound only here; 104, 110, 112 and 113 only for the pad.
const InputBinding s_aKeyboardBindings[] = {
    {100, &Input::g_oTriggerButtonDown, 16},  {101, &Input::g_oTriggerButtonDown, 17},
    {102, &Input::g_oTriggerStickMove, 203},  {103, &Input::g_oTriggerStickMove, 205},
    {111, &Input::g_oTriggerButtonDown, 57},  {107, &Input::g_oTriggerButtonPress, 19},
    {114, &Input::g_oTriggerButtonPress, 24}, {106, &Input::g_oTriggerButtonDown, 3},
    {105, &Input::g_oTriggerButtonPress, 2},  {108, &Input::g_oTriggerButtonDown, 42},
    {115, &Input::g_oTriggerButtonPress, 29},
};
constexpr int PAD_DEVICE = 4;
constexpr int KEYBOARD_DEVICE = 1;

} // namespace

void VehicleInputBindings::BindPad()
{
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (const InputBinding& oBinding : s_aPadBindings)
    {
        oInput.BindEvent(oBinding.iEvent, *oBinding.pTrigger, PAD_DEVICE, oBinding.iCode, 0);
    }
}

void VehicleInputBindings::BindKeyboard()
{
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (const InputBinding& oBinding : s_aKeyboardBindings)
    {
        oInput.BindEvent(oBinding.iEvent, *oBinding.pTrigger, KEYBOARD_DEVICE, oBinding.iCode, 1);
    }
}
