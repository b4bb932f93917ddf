#pragma once
// The controller of a vehicle that the computer drives: hands the computer driver's requests to the
// vehicle (Manage slot) while the vehicle's AI-driving flag is set. On the vehicle actor; no properties.
// The computer driver writes the three requests every frame; it never drifts.

#include "Common/Racing/Controller/RcController.h"

class RcVirtualController : public RcController
{
    CV_COMPONENT_RECORD(RcVirtualController, RcController);

public:
    RcVirtualController(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    // Outside the editor, while the vehicle is driven by the computer and not from another peer: the
    // steering request as it is, the throttle request as full (1 or more), none (0 up to 1) or reverse
    // (below 0), no drift; a dead engine gets no throttle and a released steering. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Both requests to 0; the boost request stays.
    void Reset() override;
    float GetSteering() const override { return m_fSteeringRequest; }
    float GetThrottle() const override { return m_fThrottleRequest; }
    // Also raises or clears the vehicle's AI-driving flag (which tells the vehicle's listeners).
    void SetEnabled(bool bEnabled) override;
    bool IsBoostRequested() const { return m_bBoostRequest; }

    // Written by the computer driver.
    float m_fThrottleRequest = 0.0f; // -1 full brake or reverse, 0 none, 1 full
    float m_fSteeringRequest = 0.0f; // -1 to 1, positive toward the vehicle's +X side
    bool m_bBoostRequest = false;
};
