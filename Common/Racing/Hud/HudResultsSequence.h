#pragma once
// The results a HUD player panel plays once its player's race is over, as numbered steps kept in the
// panel (m_iResultsStep): 1, the place display plays for 3 s (at once in the tutorial and in a quick time
// attack of a running truck, which record the results here); 2, the lap table comes in with a line per lap
// (the last ten laps at most) and the total, or the best lap and the best time of a quick time attack; 3,
// it waits for the player's Validate, with the Continue prompt, while the race is over; 4, the table leaves.
// Each step arranges how the next begins: a clip's end, a timed event of 3 s or the player's input. Main
// thread: the handlers run within the panel's frame, the callbacks within the engine's clip and timed-event
// updates.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"

class HudPlayerPanel;

namespace HudResultsSequence
{

// Enters the step; a step this sequence does not play yet is only stored.
void Enter(HudPlayerPanel& oPanel, int iStep);
// A callback that enters the step on the panel when it is called (always 0).
Corvane::Core::StrongPtr<Corvane::Core::CallbackBase> MakeStepCallback(HudPlayerPanel& oPanel, int iStep);
// Race over, every frame: at step 3 and with no message box shown, the Continue prompt, then the player's
// Validate enters step 4 with the validate sound. Always 0.
int UpdateRaceOver(HudPlayerPanel& oPanel);

} // namespace HudResultsSequence
