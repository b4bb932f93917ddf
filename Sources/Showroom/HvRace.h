#pragma once
// The race rules of the showroom's test drive on its fixed circuit. Owned by the test-drive
// level's race actor; runs in no frame slot; its editor properties are its ancestors'.

#include "Sources/Race/GwRace.h"

class HvRace : public GwRace
{
    CV_COMPONENT_RECORD(HvRace, GwRace);

public:
    HvRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
