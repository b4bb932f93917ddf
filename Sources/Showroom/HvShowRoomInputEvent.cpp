/*
 * Binds the showroom's input from one constant table, so a change of key or button is a change of
 * a row and not of code. BindShowroomInputEvents goes through the rows from top to bottom and
 * hands each to the input manager. It keeps no record of having run, so a second call passes all
 * the rows again.
 */
#include "Sources/Showroom/HvShowRoomInputEvent.h"

#include "Corvane/Input/InputManager.h"
#include "Corvane/Input/InputTrigger.h"

using namespace Corvane;

namespace
{

// A code has a meaning only within its device: 2 is a stick axis on the pad (event 160) but a
// button on the mouse (event 165).
constexpr int s_iPad = 4;
constexpr int s_iMouse = 2;
constexpr int s_iKeyboard = 1;

// One row makes one BindEvent call. An input may stand in several rows: pad button 12 drives 150
// and 178 with its press trigger and 151 with its down trigger. The event number in the row
// counts, not its position, so 181 can stand before 180; 162 and 177 have no row.
struct Binding
{
    int m_iEvent;
    // Binding a reference doesn't read the trigger, so the table doesn't depend on the engine's
    // globals being constructed before it.
    const Input::InputTrigger& m_oTrigger;
    int m_iDevice;
    int m_iCode;
    int m_iLast; // 1 for an axis alternative of a button
};

// clang-format off
const Binding s_aBindings[] = {
    {132, Input::g_oTriggerButtonPress, s_iPad, 18, 0}, {133, Input::g_oTriggerButtonDown, s_iPad, 18, 0},
    {134, Input::g_oTriggerButtonPress, s_iPad, 17, 0}, {135, Input::g_oTriggerButtonDown, s_iPad, 17, 0},
    {136, Input::g_oTriggerButtonPress, s_iPad, 16, 0}, {137, Input::g_oTriggerButtonDown, s_iPad, 16, 0},
    {138, Input::g_oTriggerButtonPress, s_iPad, 19, 0}, {139, Input::g_oTriggerButtonDown, s_iPad, 19, 0},
    {140, Input::g_oTriggerButtonPress, s_iPad, 21, 0}, {141, Input::g_oTriggerButtonDown, s_iPad, 21, 0},
    {142, Input::g_oTriggerButtonPress, s_iPad, 20, 0}, {143, Input::g_oTriggerButtonDown, s_iPad, 20, 0},
    {144, Input::g_oTriggerStickMove, s_iPad, 23, 0},   {145, Input::g_oTriggerStickMove, s_iPad, 22, 0},
    {146, Input::g_oTriggerButtonPress, s_iPad, 25, 0}, {147, Input::g_oTriggerButtonDown, s_iPad, 25, 0},
    {148, Input::g_oTriggerButtonPress, s_iPad, 24, 0}, {149, Input::g_oTriggerButtonDown, s_iPad, 24, 0},
    {150, Input::g_oTriggerButtonPress, s_iPad, 12, 0}, {151, Input::g_oTriggerButtonDown, s_iPad, 12, 0},
    {150, Input::g_oTriggerAxisPress, s_iPad, 1, 1},    {151, Input::g_oTriggerAxisDown, s_iPad, 1, 1},
    {152, Input::g_oTriggerButtonPress, s_iPad, 14, 0}, {153, Input::g_oTriggerButtonDown, s_iPad, 14, 0},
    {152, Input::g_oTriggerAxisPressNeg, s_iPad, 1, 1}, {153, Input::g_oTriggerAxisDownNeg, s_iPad, 1, 1},
    {156, Input::g_oTriggerButtonPress, s_iPad, 13, 0}, {157, Input::g_oTriggerButtonDown, s_iPad, 13, 0},
    {156, Input::g_oTriggerAxisPress, s_iPad, 0, 1},    {157, Input::g_oTriggerAxisDown, s_iPad, 0, 1},
    {154, Input::g_oTriggerButtonPress, s_iPad, 15, 0}, {155, Input::g_oTriggerButtonDown, s_iPad, 15, 0},
    {154, Input::g_oTriggerAxisPressNeg, s_iPad, 0, 1}, {155, Input::g_oTriggerAxisDownNeg, s_iPad, 0, 1},
    {158, Input::g_oTriggerStickMove, s_iPad, 0, 0},    {159, Input::g_oTriggerStickMove, s_iPad, 1, 0},
    {160, Input::g_oTriggerStickMove, s_iPad, 2, 0},    {161, Input::g_oTriggerStickMove, s_iPad, 3, 0},
    {178, Input::g_oTriggerButtonPress, s_iPad, 12, 0}, {179, Input::g_oTriggerButtonPress, s_iPad, 14, 0},
    {181, Input::g_oTriggerButtonPress, s_iPad, 13, 0}, {180, Input::g_oTriggerButtonPress, s_iPad, 15, 0},
    {163, Input::g_oTriggerPointerMove, s_iMouse, 0, 0}, {164, Input::g_oTriggerPointerMove, s_iMouse, 1, 0},
    {165, Input::g_oTriggerButtonPress, s_iMouse, 2, 0}, {166, Input::g_oTriggerButtonDown, s_iMouse, 2, 0},
    {167, Input::g_oTriggerButtonPress, s_iMouse, 3, 0}, {168, Input::g_oTriggerButtonDown, s_iMouse, 3, 0},
    {169, Input::g_oWheelPos, s_iMouse, 18, 0},         {170, Input::g_oWheelNeg, s_iMouse, 18, 0},
    {171, Input::g_oTriggerButtonPress, s_iKeyboard, 0x39, 0}, {172, Input::g_oTriggerButtonDown, s_iKeyboard, 0x39, 0},
    {173, Input::g_oTriggerButtonPress, s_iKeyboard, 0x4C, 0}, {174, Input::g_oTriggerButtonDown, s_iKeyboard, 0x4C, 0},
    {175, Input::g_oTriggerButtonPress, s_iKeyboard, 0x48, 0}, {176, Input::g_oTriggerButtonDown, s_iKeyboard, 0x48, 0},
};
// clang-format on

} // namespace

void BindShowroomInputEvents()
{
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (const Binding& oBinding : s_aBindings)
    {
        // Rows that share an event are bound in table order, the button before the axis: 150 first
        // gets pad button 12 with a last argument of 0, then pad axis 1 with 1.
        oInput.BindEvent(oBinding.m_iEvent, oBinding.m_oTrigger, oBinding.m_iDevice, oBinding.m_iCode,
                         oBinding.m_iLast);
    }
}
