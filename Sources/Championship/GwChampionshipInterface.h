#pragma once
// The championship screens of the menu level. One per menu level, owned by its actor; runs in no
// frame slot; declares no properties.

#include "Corvane/GameServices/Component.h"

class GwChampionshipInterface : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(GwChampionshipInterface, Corvane::GameServices::Component);

public:
    GwChampionshipInterface(Corvane::GameServices::Actor& oOwner,
                            const Corvane::GameServices::CreationDesc& oDesc);
};
