#pragma once
// The data of a StateChanged vehicle event: which state flag was written and to what. Built on the
// sender's stack; valid only while the event is dispatched.

#include <cstdint>

class RcVehicle;

struct VehicleStateChange
{
    int m_iFlag = 0; // a VehicleStateFlag
    std::uint8_t m_bOn = 0;
    RcVehicle* m_pVehicle = nullptr;
};
