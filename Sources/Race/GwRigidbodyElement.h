#pragma once
// The game's resettable prop: the framework's RcRigidbodyElement, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/Race/RcRigidbodyElement.h"

class GwRigidbodyElement : public RcRigidbodyElement
{
    CV_COMPONENT_RECORD(GwRigidbodyElement, RcRigidbodyElement);

public:
    GwRigidbodyElement(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);
};
