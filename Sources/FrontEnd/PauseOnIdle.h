#pragma once
// Parks a Flash clip on its "idle" label: it plays from "idle" and pauses there at once, without a
// callback. 0; nothing for a null clip.

namespace Corvane::Graphics
{
class FlashRenderer;
}

int PauseOnIdle(Corvane::Graphics::FlashRenderer* pClip);
