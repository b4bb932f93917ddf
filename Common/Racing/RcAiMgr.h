#pragma once
// The AI manager of a race level: one pilot per computer-driven truck, their paths and shared settings.
// One per race level, owned by its actor; runs in Manage.

#include "Corvane/GameServices/Component.h"

class RcAiMgr : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcAiMgr, Corvane::GameServices::Component);

public:
    RcAiMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
