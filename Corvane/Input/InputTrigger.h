#pragma once
// How a bound input event reads: a stick move gives its analog value while the stick is off centre, a
// button press only in the frame the button went down, a button down for as long as it is held. The three
// trigger objects are the engine's; bindings name them. Plain constants, no frame slot.

namespace Corvane::Input
{

class InputTrigger
{
public:
    enum Kind
    {
        E_STICK_MOVE,
        E_BUTTON_PRESS,
        E_BUTTON_DOWN
    };

    constexpr explicit InputTrigger(Kind eKind) : m_eKind(eKind) {}
    constexpr Kind GetKind() const { return m_eKind; }

private:
    Kind m_eKind;
};

inline constexpr InputTrigger g_oTriggerStickMove{InputTrigger::E_STICK_MOVE};
inline constexpr InputTrigger g_oTriggerButtonPress{InputTrigger::E_BUTTON_PRESS};
inline constexpr InputTrigger g_oTriggerButtonDown{InputTrigger::E_BUTTON_DOWN};

} // namespace Corvane::Input
