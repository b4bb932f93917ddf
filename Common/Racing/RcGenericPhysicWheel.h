#pragma once
// The physic wheel every wheel actor of a level carries: the wheel base with the ground ray, the
// suspension and the friction impulses (physics-step slots). On the wheel actor, a child of the vehicle
// actor; it declares no properties of its own.

#include "Common/Racing/RcPhysicWheel.h"

class RcGenericPhysicWheel : public RcPhysicWheel
{
    CV_COMPONENT_RECORD(RcGenericPhysicWheel, RcPhysicWheel);

public:
    RcGenericPhysicWheel(Corvane::GameServices::Actor& oOwner,
                         const Corvane::GameServices::CreationDesc& oDesc);
};
