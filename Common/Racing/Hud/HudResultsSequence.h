#pragma once
// The results a HUD player panel plays once its player's race is over, as numbered steps kept in the
// panel (m_iResultsStep): 1, the place display plays for 3 s (at once in the tutorial and in a quick time
// attack of a running truck, which record the results here); 2, the lap table comes in with a line per lap
// (the last ten laps at most) and the total, or the best lap and the best time of a quick time attack; 3,
// it waits for the player's Validate, with the Continue prompt, while the race is over (the tutorial and a
// quick time attack end here, with the final prompts); 4, the table leaves; 5, the results table comes in
// and the results are recorded (with two local players once both have come here, on player 0's panel);
// 6, the Continue prompt before the points (a quick race of a mode other than team racing ends here); 7,
// the table leaves; 8, the points won (a team race shows its team's place for 3 s instead); 9, the table
// leaves; 10, the standings after the race; 11, the final prompts; 12, the prompts go, and the clip that
// leaves calls the race manager's restart (Secondary) or its return to the menus (Validate).
// Each step arranges how the next begins: a clip's end, a timed event of 3 s or the player's input. Main
// thread: the handlers run within the panel's frame, the callbacks within the engine's clip and timed-event
// updates.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"

class HudPlayerPanel;

namespace HudResultsSequence
{

// Enters the step; a step outside 1 to 12 is only stored.
void Enter(HudPlayerPanel& oPanel, int iStep);
// A callback that enters the step on the panel when it is called (always 0).
Corvane::Core::StrongPtr<Corvane::Core::CallbackBase> MakeStepCallback(HudPlayerPanel& oPanel, int iStep);
// Race over, every frame: at step 3 and with no message box shown, the Continue prompt, then the player's
// Validate enters step 4 with the validate sound. Always 0.
int UpdateRaceOver(HudPlayerPanel& oPanel);
// Results, every frame: the colour ramp, then on player 0's panel, with player 0's input, the final prompts
// and their actions (steps 3, 6 and 11), or Validate at the points' prompt (step 6). One action a frame:
// Secondary (restart) before Validate (continue, back to the menus). Always 0.
int UpdateResults(HudPlayerPanel& oPanel);
// The end-of-race colour ramp: its time grows on the unscaled frame time up to its duration, the
// "ColorRamp" post process on both views blends by time / duration (off at 0); nothing without it.
void UpdateColorRamp(HudPlayerPanel& oPanel);

} // namespace HudResultsSequence
