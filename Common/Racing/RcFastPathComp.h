#pragma once
// Makes an actor a path: its child actors, in child order, are the points, of which readers take a
// snapshot. Owned by the path actor; runs in Manage (debug drawing).

#include "Corvane/GameServices/Component.h"

class RcFastPathComp : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcFastPathComp, Corvane::GameServices::Component);

public:
    RcFastPathComp(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    bool m_bLoop = false;      // the path is closed: after the last point it goes on at the first
    bool m_bDebugDraw = false; // draw the path every frame
};
