#pragma once
// The focus binding: a Lua function attached to a HUD node as the field "Focus" of its Lua instance table,
// which the GUI calls when the cursor comes to the node. The showroom's clickable elements report
// themselves so, each through one of the engine Lua table's showroom functions. The code strings are the
// program's own format strings with an element's number put in. Stateless; main thread.

#include <string>

namespace Corvane::Graphics
{
class FlashRenderer;
class HudNode;
} // namespace Corvane::Graphics

class HvFocusBinding
{
public:
    // Runs the code as a Lua chunk on the engine's Lua state and stores the one value it returns as the
    // node's "Focus". Nothing for a null node or an empty code; a chunk that does not compile or run stores
    // nothing (the node's "Focus" stays as it was) and is reported.
    static void BindFocusCallback(Corvane::Graphics::HudNode* pNode, const char* szCode);
    // Stops the renderer's own animation, then binds as above.
    static void BindFocusCallbackStopped(Corvane::Graphics::FlashRenderer* pRenderer, const char* szCode);
    // The code of a format string ("... GwGameEngine.HalvardSetMenu( %d ) ...") with the number put in.
    static std::string Format(const char* szFormat, int iNumber);
};
