#pragma once
// Marks an actor as a start grid: its children carry the start positions. Owned by its actor; no frame
// slot.

#include "Corvane/GameServices/Component.h"

class RcStartRace : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcStartRace, Corvane::GameServices::Component);

public:
    RcStartRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
