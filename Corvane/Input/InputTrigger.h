#pragma once
// How a bound input event reads: a stick move gives its analog value while the stick is off centre, a
// button press only in the frame the button went down, a button down for as long as it is held; an axis
// direction (positive, or negative) reads as a button pressed or held, a pointer move as a stick move, a
// wheel step as a press. The trigger objects are the engine's; bindings name them. Plain constants, no
// frame slot.

namespace Corvane::Input
{

class InputTrigger
{
public:
    enum Kind
    {
        E_STICK_MOVE,
        E_BUTTON_PRESS,
        E_BUTTON_DOWN,
        E_AXIS_PRESS,
        E_AXIS_DOWN,
        E_AXIS_PRESS_NEG,
        E_AXIS_DOWN_NEG,
        E_POINTER_MOVE,
        E_WHEEL_POS,
        E_WHEEL_NEG
    };

    // How the kind reads: as a press (only in the frame it went down), else as held.
    constexpr bool ReadsAsPress() const
    {
        return m_eKind == E_BUTTON_PRESS || m_eKind == E_AXIS_PRESS || m_eKind == E_AXIS_PRESS_NEG ||
               m_eKind == E_WHEEL_POS || m_eKind == E_WHEEL_NEG;
    }

    constexpr explicit InputTrigger(Kind eKind) : m_eKind(eKind) {}
    constexpr Kind GetKind() const { return m_eKind; }

private:
    Kind m_eKind;
};

inline constexpr InputTrigger g_oTriggerStickMove{InputTrigger::E_STICK_MOVE};
inline constexpr InputTrigger g_oTriggerButtonPress{InputTrigger::E_BUTTON_PRESS};
inline constexpr InputTrigger g_oTriggerButtonDown{InputTrigger::E_BUTTON_DOWN};
inline constexpr InputTrigger g_oTriggerAxisPress{InputTrigger::E_AXIS_PRESS};
inline constexpr InputTrigger g_oTriggerAxisDown{InputTrigger::E_AXIS_DOWN};
inline constexpr InputTrigger g_oTriggerAxisPressNeg{InputTrigger::E_AXIS_PRESS_NEG};
inline constexpr InputTrigger g_oTriggerAxisDownNeg{InputTrigger::E_AXIS_DOWN_NEG};
inline constexpr InputTrigger g_oTriggerPointerMove{InputTrigger::E_POINTER_MOVE};
inline constexpr InputTrigger g_oWheelPos{InputTrigger::E_WHEEL_POS};
inline constexpr InputTrigger g_oWheelNeg{InputTrigger::E_WHEEL_NEG};

} // namespace Corvane::Input
