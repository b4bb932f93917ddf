#pragma once
// The showroom's brand story, open over a blurred screen: three foldable chapters (the brand, the first
// generation's birth, its racing), stacked under the root, at most one unfolded through clicks. Held by value
// by the showroom; built once; main thread.

#include "Corvane/Graphics/HudNode.h"
#include "Sources/Showroom/HvFoldingStack.h"
#include "Sources/Showroom/HvStoryChapter.h"

class HvStoryArray : public HvFoldingStack<HvStoryChapter, 3>
{
public:
    // The chapters under pRoot, each band with the focus "HalvardSetStoryArray"; 0 or the first chapter's
    // failure.
    int Init(Corvane::Graphics::HudNode* pRoot);
};
