#pragma once
// A text label of the HUD. Labels whose text holds input glyphs ask the game, through three callbacks,
// whether to draw keyboard or wheel glyphs and how to name an input.

#include "Corvane/Graphics/HudNode.h"

#include <string>

namespace Corvane::Graphics
{

class HudTextLabel : public HudNode
{
public:
    using GlyphCallback = bool (*)(HudNode* pNode);
    using InputTextCallback = void (*)(std::u16string& sText, int iInputCode);

    using HudNode::HudNode;

    static GlyphCallback g_pHasToShowGUIWin32Callback;
    static GlyphCallback g_pHasToShowGUIWheelCallback;
    static InputTextCallback g_pGetStringFromInputCallback;
};

} // namespace Corvane::Graphics
