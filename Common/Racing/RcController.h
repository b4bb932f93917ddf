#pragma once
// The base of a vehicle's controllers: the components on the vehicle actor that write the vehicle's
// driving inputs every frame (Manage slot). Never created on its own; it declares no properties.

#include "Corvane/GameServices/Component.h"

class RcController : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcController, Corvane::GameServices::Component);

public:
    RcController(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
