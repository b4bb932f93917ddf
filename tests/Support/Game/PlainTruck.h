#pragma once
// A truck that starts as a plain vehicle, without its body parts, cab or player controller: for the tests
// of what sits beside the truck (its sounds, a body part of the test's own), which need its driving state
// and gearbox but not a model of the truck's.

#include "Sources/Truck/GwVehicle.h"

class PlainTruck : public GwVehicle
{
public:
    using GwVehicle::GwVehicle;
    int Start(Corvane::Game::GameContext& oContext) override { return RcVehicle::Start(oContext); }
};
