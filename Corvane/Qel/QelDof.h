#pragma once
// The engine's depth of field: a few slots, each holding a named preset focused on a world point while it
// is active. Headless, nothing is blurred: the slots are state that tests read. Process-wide; main thread.

#include "Corvane/Math/Vector3.h"

#include <string>

namespace Corvane
{

class QelDof
{
public:
    static constexpr int s_iSlotCount = 4;

    struct Slot
    {
        bool m_bActive = false;
        std::string m_sPreset;
        Math::Vector3 m_vFocus; // world space
    };

    // Puts the preset in the slot, focused on the point. A slot outside 0 to 3 is reported and nothing is
    // done.
    static void Activate(const std::string& sPreset, int iSlot, const Math::Vector3& vFocus);
    // Moves an active slot's focus; an inactive slot is left as it is.
    static void SetFocus(int iSlot, const Math::Vector3& vFocus);
    // Releases the slot (it then holds nothing).
    static void Desactivate(int iSlot);
    // The slot's state; a slot outside 0 to 3 reads inactive.
    static Slot GetSlot(int iSlot);
};

} // namespace Corvane
