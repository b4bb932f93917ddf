/*
 * Keeps the depth-of-field slots in one static array, written a whole slot at a time, or by focus
 * alone while the slot is active. Activate and Desactivate report a bad slot number, while
 * SetFocus and GetSlot pass over it quietly.
 */
#include "Corvane/Qel/QelDof.h"

#include "Corvane/Core/DataCheck.h"

#include <array>

namespace Corvane
{

namespace
{

std::array<QelDof::Slot, QelDof::s_iSlotCount>& Slots()
{
    static std::array<QelDof::Slot, QelDof::s_iSlotCount> s_aSlots;
    return s_aSlots;
}

bool IsSlot(int iSlot)
{
    return iSlot >= 0 && iSlot < QelDof::s_iSlotCount;
}

} // namespace

void QelDof::Activate(const std::string& sPreset, int iSlot, const Math::Vector3& vFocus)
{
    if (CV_TEST(IsSlot(iSlot)))
    {
        Slots()[static_cast<std::size_t>(iSlot)] = Slot{true, sPreset, vFocus};
    }
}

void QelDof::SetFocus(int iSlot, const Math::Vector3& vFocus)
{
    if (IsSlot(iSlot) && Slots()[static_cast<std::size_t>(iSlot)].m_bActive)
    {
        Slots()[static_cast<std::size_t>(iSlot)].m_vFocus = vFocus;
    }
}

void QelDof::Desactivate(int iSlot)
{
    if (CV_TEST(IsSlot(iSlot)))
    {
        Slots()[static_cast<std::size_t>(iSlot)] = Slot();
    }
}

QelDof::Slot QelDof::GetSlot(int iSlot)
{
    // Returned by value, so later changes to the slot do not reach the caller.
    return IsSlot(iSlot) ? Slots()[static_cast<std::size_t>(iSlot)] : Slot();
}

} // namespace Corvane
