#pragma once
// The trucks' gearbox: the table gearbox whose top entry is reached only while boosting and whose gear
// follows the speed after a short delay (Manage slot). On the truck actor; no properties of its own.

#include "Common/Racing/RcArcadeGearBox.h"

class GwArcadeGearBox : public RcArcadeGearBox
{
    CV_COMPONENT_RECORD(GwArcadeGearBox, RcArcadeGearBox);

public:
    GwArcadeGearBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
