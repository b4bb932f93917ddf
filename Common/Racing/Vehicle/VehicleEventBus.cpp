/*
 * Keeps listeners in fixed slots per event kind, a null slot being a free one. Adding and removing
 * find the kind's row through FindSlots and change one slot without shifting the others, so a
 * dispatch under way keeps its place. A kind out of range fails the check and nothing happens.
 */
#include "Common/Racing/Vehicle/VehicleEventBus.h"

#include "Common/Racing/Vehicle/VehicleListener.h"
#include "Corvane/Core/DataCheck.h"

#include <algorithm>

void VehicleEventBus::AddListener(const int& iType, VehicleListener* pListener)
{
    if (Slots* pSlots = FindSlots(iType))
    {
        const auto it = std::find(pSlots->begin(), pSlots->end(), nullptr);
        if (it != pSlots->end())
        {
            *it = pListener;
        }
    }
}

void VehicleEventBus::RemoveListener(const int& iType, VehicleListener* pListener)
{
    if (Slots* pSlots = FindSlots(iType))
    {
        const auto it = std::find(pSlots->begin(), pSlots->end(), pListener);
        if (it != pSlots->end())
        {
            *it = nullptr;
        }
    }
}

void VehicleEventBus::DispatchEvent(const int& iType, void* pData) const
{
    if (!CV_TEST(iType >= 0 && iType < E_VEHICLE_EVENT_COUNT))
    {
        return;
    }
    // Runs through all 16 slots without stopping at a null, since a removal leaves a gap before
    // later listeners.
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        if (VehicleListener* pListener = m_aSlots[iType][iSlot])
        {
            pListener->OnVehicleEvent(iType, pData);
        }
    }
}

VehicleEventBus::Slots* VehicleEventBus::FindSlots(int iType)
{
    return CV_TEST(iType >= 0 && iType < E_VEHICLE_EVENT_COUNT) ? &m_aSlots[iType] : nullptr;
}
