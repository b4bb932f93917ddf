#pragma once
// The interface of a vehicle's gearbox: the drive acceleration for a speed, the top speeds, the gear and
// the engine speed that the vehicle component and the sounds read. On the vehicle actor; never created
// on its own, and it declares no properties. Speeds are m/s, accelerations m/s².

#include "Corvane/GameServices/Component.h"

class RcGearBox : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcGearBox, Corvane::GameServices::Component);

public:
    RcGearBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    virtual float GetAcceleration(float fSpeed) = 0;
    virtual float GetMaxSpeed() const = 0;
    virtual int GetCurrentGear() const = 0;
    virtual bool IsOverMaxRpm() const { return false; }
    // Negative: the top speed in reverse.
    virtual float GetMaxReverseSpeed() const = 0;
    virtual float GetRpm(float fSpeed) const = 0;
    virtual void GetRpmRange(float& fMinimum, float& fMaximum) const = 0;
};
