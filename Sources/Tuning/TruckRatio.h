#pragma once
// The six coefficient ratios that turn a set-up's characteristics into the truck's physics, as indices
// into the ratio vector of a coefficient set.

enum TruckRatio
{
    E_RATIOS_SPEED = 0,
    E_RATIOS_GROUND_LINEAR_DAMPING = 1,
    E_RATIOS_ACCELERATION = 2,
    E_RATIOS_BRAKING_TIME = 3,
    E_RATIOS_ENGINE_LIFE = 4,
    E_RATIOS_BOOST_GAIN = 5,
    E_RATIOS_COUNT = 6
};
