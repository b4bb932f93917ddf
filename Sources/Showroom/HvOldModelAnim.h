#pragma once
// The older Brisa's model: the base model animation, its body paint found on the model's own named
// paint meshes. Owned by the driven car, as its base.

#include "Sources/Showroom/HvCarModelAnim.h"

class HvOldModelAnim : public HvCarModelAnim
{
public:
    using HvCarModelAnim::HvCarModelAnim;

    // The base's, then the paint meshes of the one model node.
    int LoadModel(Corvane::GameServices::Actor& oActor) override;
};
