#pragma once
// The six characteristics of a truck set-up, as indices into the characteristic vectors of the upgrades,
// the set-ups and the model maxima. The first five are bounded by the truck model's maxima, Suspension by
// -10 and 10; the maxima hold the first five only.

enum TruckCharacteristic
{
    E_CHARACTERISTICS_SPEED = 0,
    E_CHARACTERISTICS_HANDLING = 1,
    E_CHARACTERISTICS_ACCELERATION = 2,
    E_CHARACTERISTICS_BRAKING = 3,
    E_CHARACTERISTICS_ENGINE_RESISTANCE = 4,
    E_CHARACTERISTICS_SUSPENSION = 5,
    E_CHARACTERISTICS_COUNT = 6
};
