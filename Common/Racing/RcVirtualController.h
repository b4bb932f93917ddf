#pragma once
// The controller of a vehicle that the computer drives: hands the computer driver's requests to the
// vehicle (Manage slot) while the vehicle's AI-driving flag is set. On the vehicle actor; no properties.

#include "Common/Racing/RcController.h"

class RcVirtualController : public RcController
{
    CV_COMPONENT_RECORD(RcVirtualController, RcController);

public:
    RcVirtualController(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);
};
