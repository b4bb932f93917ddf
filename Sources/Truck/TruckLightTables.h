#pragma once
// Where each truck model's lights sit, per cab variant (0: the "A_" cab, 1: the "B_" cab), in the model's own
// space in metres: the truck faces -Y, Z is up. Each entry is the right-hand light; the left-hand one is the
// same point with X negated. Filled before the engine starts and never changed; the race truck, the menu
// garage and the tuning truck all read them.

#include "Corvane/Math/Vector3.h"

inline constexpr int s_iTruckLightModels = 6;
inline constexpr int s_iTruckLightVariants = 2;

extern const Corvane::Math::Vector3 TruckStopLightOffsets[s_iTruckLightModels][s_iTruckLightVariants];
extern const Corvane::Math::Vector3 TruckHeadlightOffsets[s_iTruckLightModels][s_iTruckLightVariants];
// Forward and down, not normalised.
extern const Corvane::Math::Vector3 TruckHeadlightDirections[s_iTruckLightModels][s_iTruckLightVariants];
