#include "Corvane/Graphics/HudTextLabel.h"

namespace Corvane::Graphics
{

HudTextLabel::GlyphCallback HudTextLabel::g_pHasToShowGUIWin32Callback = nullptr;
HudTextLabel::GlyphCallback HudTextLabel::g_pHasToShowGUIWheelCallback = nullptr;
HudTextLabel::InputTextCallback HudTextLabel::g_pGetStringFromInputCallback = nullptr;

} // namespace Corvane::Graphics
