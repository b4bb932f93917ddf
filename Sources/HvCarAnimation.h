#pragma once
// A moving part of a showroom car model: the animation that moves it while the car changes
// generation. Owned by the part's actor; runs in no frame slot.

#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/AnimationGeneric.h"

class HvCarAnimation : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(HvCarAnimation, Corvane::GameServices::Component);

public:
    using AnimationResource = Corvane::Core::ComponentResourceWrapper<
        Corvane::Core::StrongPtr<Corvane::Core::ResourcePtrHolder<Corvane::Graphics::AnimationGeneric>>>;

    HvCarAnimation(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    AnimationResource m_oAnimation; // the animation that moves the part
    float m_fSpeed = 1.0f;          // playing-speed factor of the animation
};
