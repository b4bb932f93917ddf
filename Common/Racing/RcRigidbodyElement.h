#pragma once
// A resettable dynamic prop: put back where the level placed it when the race restarts, with a
// collision sound and lights that go out after a hard knock. Owned by its actor; runs in Manage and
// on gameplay collisions.

#include "Corvane/GameServices/Component.h"

class RcRigidbodyElement : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRigidbodyElement, Corvane::GameServices::Component);

public:
    RcRigidbodyElement(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);

private:
    float m_fCollisionSoundGain = 0.0f; // gain of the collision sound at the hardest counted knock
    float m_fSoundMinDistance = 0.0f;   // metres
    float m_fSoundMaxDistance = 0.0f;   // metres
};
