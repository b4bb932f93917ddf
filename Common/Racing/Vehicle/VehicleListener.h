#pragma once
// What a class that listens to a vehicle's event bus implements, as one of its bases. A listener adds
// itself to a vehicle for the kinds it wants and removes itself before it goes; the bus owns nothing.
// Called on the main thread, from RcVehicle::DispatchEvent.

class VehicleListener
{
public:
    virtual ~VehicleListener() = default;
    // iType: a VehicleEvent value; pData: what that kind of event carries (VehicleEvent.h).
    virtual void OnVehicleEvent(const int& iType, void* pData) = 0;
};
