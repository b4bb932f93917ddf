#pragma once
// Marks a path actor as a fence that a race path switches on and off. Owned by its actor; no frame slot.

#include "Corvane/GameServices/Component.h"

class RcActorPath : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcActorPath, Corvane::GameServices::Component);

public:
    RcActorPath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
