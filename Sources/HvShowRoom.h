#pragma once
// The showroom screen: tabs, panels and the presented car. One per showroom level, owned by its
// actor; runs in no frame slot; declares no properties.

#include "Corvane/GameServices/Component.h"

class HvShowRoom : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(HvShowRoom, Corvane::GameServices::Component);

public:
    HvShowRoom(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
