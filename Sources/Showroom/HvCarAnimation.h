#pragma once
// A moving part of a showroom car model: the animation that moves it while the car changes
// generation (HvPartAnimation plays it). Owned by the part's actor; runs in no frame slot.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/ResourceProperties.h"

class HvCarAnimation : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(HvCarAnimation, Corvane::GameServices::Component);

public:
    HvCarAnimation(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Graphics::AnimationResource& GetAnimation() const { return m_oAnimation; }
    float GetSpeed() const { return m_fSpeed; }

private:
    Corvane::Graphics::AnimationResource m_oAnimation; // the animation that moves the part
    float m_fSpeed = 1.0f;                             // playing-speed factor of the animation
};
