#pragma once
// The share of the screen, at each edge, that the HUD keeps clear of anything that must be read (screens
// that crop their edges hide it). Set by the engine; the game places corner notices inside it.

namespace Corvane::Graphics
{

extern float g_fSafeArea;

} // namespace Corvane::Graphics
