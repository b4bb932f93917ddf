#pragma once
// Makes a Flash renderer of a screen movie: the movie loaded into the node's description, then the
// renderer created from it. The screens that build their renderers (the race's background and prompts,
// its how-to-play popup, the save notification) call it while they are built; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

class FlashMovieLoader
{
public:
    // 0 with the new renderer in pOut (oDesc then holds the movie), or the failing step's code with pOut
    // unchanged.
    static int CreateRenderer(const char* szMovie, Corvane::Graphics::HudNodeDesc& oDesc,
                              Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>& pOut);
};
