#pragma once
// The radial blur a player's view shows at speed: the render loop's post process "SpeedRadialBlur" with its
// mask and blur materials, for one view. The player's controllers and cars turn it on and shape it; nothing
// happens when the post process or a material is missing. Main thread; no state of its own.

namespace SpeedRadialBlur
{

// On for the view, with the blur's resting shape; off.
void Enable(int iView);
void Disable(int iView);
// The mask's blend (0.1 faint to 1 full) and where its radial mask starts (0.8 the rim to 0.1 the centre).
void Shape(int iView, float fLerp, float fMaskStart);

} // namespace SpeedRadialBlur
