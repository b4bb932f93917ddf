#pragma once
// The game's AI manager: the framework's RcAiMgr, which also asks for a boost when a computer driver at
// full speed has fallen far behind the racer ahead of it and no local player is behind it. One per race
// level, owned by its actor; runs in Manage.

#include "Common/Racing/Ai/RcAiMgr.h"

class RcVehicleRaceStats;

class GwAiMgr : public RcAiMgr
{
    CV_COMPONENT_RECORD(GwAiMgr, RcAiMgr);

public:
    GwAiMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The framework's driving law, then the far-behind flag as rbFlag.
    void ComputeDriving(AiPilot& oPilot, float& rfSteering, float& rfThrottle, bool& rbFlag) override;

    // m: beyond this gap to the racer ahead a computer driver asks for a boost.
    static constexpr float FAR_BEHIND_GAP = 100.0f;
    // km/h: below this speed it never asks.
    static constexpr float FAR_BEHIND_MIN_SPEED = 50.0f;

private:
    static bool IsFarBehind(const RcVehicleRaceStats& oRacer);
};
