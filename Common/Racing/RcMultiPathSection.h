#pragma once
// One section of the progress path, naming the sections that lead into it and those that follow it.
// On a child of the progress path's actor, owned by it; no frame slot.

#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/GameServices/Component.h"

class RcMultiPathSection : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcMultiPathSection, Corvane::GameServices::Component);

public:
    RcMultiPathSection(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::EntityPropertyVector
        m_oSectionsBefore; // sections whose last point leads into the first one
    Corvane::Core::EntityPropertyVector m_oSectionsAfter; // sections that continue from the last point
};
