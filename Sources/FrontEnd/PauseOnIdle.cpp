/*
 * Passes one label as both start and end, so the clip halts where it starts.
 */
#include "Sources/FrontEnd/PauseOnIdle.h"

#include "Corvane/Graphics/FlashRenderer.h"

int PauseOnIdle(Corvane::Graphics::FlashRenderer* pClip)
{
    if (pClip)
    {
        pClip->PlayThenPause("idle", "idle");
    }
    return 0;
}
