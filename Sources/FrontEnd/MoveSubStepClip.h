#pragma once
// Moves a step indicator's clip to a new state: the clip plays the one label that goes from the state it was
// left in to the new one (a stop for E_SUBSTEP_STOPPED) and the new state is kept; nothing when the state
// does not change. A clip that is null keeps the state without playing.

#include "Sources/FrontEnd/SubStepIndicator.h"

void MoveSubStepClip(SubStepClip& oClip, SubStepState eTarget);
