#pragma once
// The GUI's mouse cursor: a position in pixels of the view (y down from the top edge) and the node it
// focuses, the frontmost shown pickable node under it. Each frame the GUI compares that node with the one it
// focused before; on a change it logs the new focus and calls the field "Focus" of the node's Lua instance
// table (Graphics::HudNode::PushInstance) once, when it is a function. Headless, the position comes from
// the input script. Owned by the GUI manager; main thread.

#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Math/Vector2.h"

namespace Corvane
{

class HudCursor
{
public:
    HudCursor();

    const Math::Vector2& GetPosition() const { return m_vPosition; }
    void SetPosition(const Math::Vector2& vPosition) { m_vPosition = vPosition; }
    // The frontmost shown pickable node under the cursor in the HUD lists (every player's, then the one of
    // all views, drawn over them), or null: among siblings a smaller depth is in front, then the later
    // child, and a child is in front of its parent.
    Graphics::HudNode* GetFocusedNode() const;
    // The frame's focus: a change of the focused node is logged and calls the new node's "Focus".
    void UpdateFocus();
    // Back to the view's centre, focusing nothing.
    void Reset();

private:
    Math::Vector2 m_vPosition;
    // The node focused at the last UpdateFocus, only compared: the cursor keeps no node alive, as the
    // GUI manager outlives the screens and the Lua state.
    const Graphics::HudNode* m_pFocused = nullptr;
};

} // namespace Corvane
