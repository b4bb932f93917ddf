#pragma once
// Records a racer's lap as poses sampled at a fixed period and keeps the fastest lap for its ghost
// (Manage slot). On the racer's vehicle actor.

#include "Corvane/GameServices/Component.h"

class RcGhostRecord : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcGhostRecord, Corvane::GameServices::Component);

public:
    RcGhostRecord(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    float m_fSamplingPeriod = 0.2f; // s between two recorded poses
};
