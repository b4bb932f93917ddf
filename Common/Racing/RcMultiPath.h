#pragma once
// The race's progress path: a graph of sections from the start/finish line, from which every racer's
// distance left to the end of the lap and of the race is computed. One per race level, owned by its
// actor; runs in Manage.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

class RcMultiPath : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcMultiPath, Corvane::GameServices::Component);

public:
    RcMultiPath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::EntityProperty
        m_oFirstSection;       // the section (RcMultiPathSection) at the start/finish line
    bool m_bValuePath = false; // the sections are value paths: respawn points are updated
    bool m_bDebugDraw = false; // editor toggle
};
