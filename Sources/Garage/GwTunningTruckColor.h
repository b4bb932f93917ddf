#pragma once
// An editor truck of the paint tool: one truck model in a chosen cab variant with paint materials
// of its own. Owned by its actor; runs in no frame slot. Choosing a model or a variant rebuilds it.

#include "Sources/Garage/TunningTruckPreview.h"

class GwTunningTruckColor : public TunningTruckPreview
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTunningTruckColor, Corvane::GameServices::Component);

public:
    GwTunningTruckColor(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    // Shows the painted cab and parts.
    int Rebuild() override;
};
