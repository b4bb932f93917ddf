#pragma once
// The showroom's technical sheet, open over a blurred screen: six foldable sections (dimensions, engine,
// transmission, running gear, wheels, chassis) stacked under the root, at most one unfolded through clicks.
// Held by value by the showroom; built once; main thread.

#include "Corvane/Graphics/HudNode.h"
#include "Sources/Showroom/HvArraySection.h"
#include "Sources/Showroom/HvFoldingStack.h"

class HvInfoArray : public HvFoldingStack<HvArraySection, 6>
{
public:
    // The sections under pRoot, each band with the focus "HalvardSetInfoArray"; 0 or the first section's
    // failure (a movie without "Next_Line" stops the stack at the next section).
    int Init(Corvane::Graphics::HudNode* pRoot);
};
