#pragma once
// A vehicle's event bus: for each VehicleEvent kind, 16 listener slots, filled in slot order. Held by
// value inside the vehicle component; it owns no listener and allocates nothing. Main thread only.

#include "Common/Racing/Vehicle/VehicleEvent.h"

#include <array>

class VehicleListener;

class VehicleEventBus
{
public:
    static constexpr int s_iSlotCount = 16;

    // Puts the listener into the kind's first empty slot; nothing when every slot is taken. A listener
    // added twice takes two slots and hears each event twice.
    void AddListener(const int& iType, VehicleListener* pListener);
    // Empties the first slot of the kind that holds the listener; nothing when none does.
    void RemoveListener(const int& iType, VehicleListener* pListener);
    // Tells the listeners of the kind in slot order, reading each slot as it comes: a listener removed
    // meanwhile is skipped, one added into a later slot is told in the same dispatch.
    void DispatchEvent(const int& iType, void* pData) const;

private:
    using Slots = std::array<VehicleListener*, s_iSlotCount>;
    Slots* FindSlots(int iType);

    std::array<Slots, E_VEHICLE_EVENT_COUNT> m_aSlots{};
};
