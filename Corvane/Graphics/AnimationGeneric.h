#pragma once
// An animation, loaded by name through an animation property: the headless engine keeps only its path.

#include "Corvane/Graphics/PathResource.h"

namespace Corvane::Graphics
{

class AnimationGeneric : public PathResource<AnimationGeneric>
{
public:
    using PathResource::PathResource;
};

} // namespace Corvane::Graphics
