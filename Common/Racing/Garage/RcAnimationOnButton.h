#pragma once
// Plays the animations of its actor's tree on a button press (optionally back and forth) in a
// garage or showroom scene. Owned by its actor; runs in no frame slot.

#include "Corvane/GameServices/Component.h"

class RcAnimationOnButton : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcAnimationOnButton, Corvane::GameServices::Component);

public:
    RcAnimationOnButton(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

private:
    float m_fSpeed = 1.0f;    // playback rate; its sign is the direction of the next start
    bool m_bReverse = false;  // each start flips the direction
    bool m_bUseButton = true; // the button starts the animations
};
