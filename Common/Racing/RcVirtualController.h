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

    float GetSteering() const override { return m_fSteeringRequest; }
    float GetThrottle() const override { return m_fThrottleRequest; }
    bool IsBoostRequested() const { return m_bBoostRequest; }

    // Written by the computer driver.
    float m_fThrottleRequest = 0.0f; // -1 full brake or reverse, 0 none, 1 full
    float m_fSteeringRequest = 0.0f; // -1 to 1, positive toward the vehicle's +X side
    bool m_bBoostRequest = false;
};
