#pragma once
// One of the engine's message-box screens: the message-box manager keeps eight of them (boxes 0 to 7) and
// shows a popped box in the first one that is free, so a box popped over another takes the next. A box's
// root node carries whatever the game attaches to it (the player stamps), shown and hidden with the box.
// Owned by the message-box manager; main thread only. Headless: the state is recorded for tests.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudNode.h"

#include <string>

namespace Corvane
{

class QelMessageBoxContainer
{
public:
    explicit QelMessageBoxContainer(int iIndex);

    int GetIndex() const { return m_iIndex; }
    // The box's screen; its children are the nodes attached to it.
    Graphics::HudNode* GetRoot() const { return m_pRoot.Get(); }

    // Shows the box with the named description; Hide takes it away. Nodes attached stay attached.
    void Show(const std::string& sName);
    void Hide();
    bool IsShown() const { return m_bShown; }
    // The description shown last; empty before the first Show.
    const std::string& GetName() const { return m_sName; }

    // Hangs the node under the box's screen (taking it from its former parent), so it shows with the box.
    void AttachStamp(Graphics::HudNode* pStamp);
    // Draws the buttons with keyboard glyphs again; counted for tests.
    void RefreshButtonWin32() { ++m_iButtonRefreshes; }
    int GetButtonRefreshCount() const { return m_iButtonRefreshes; }

private:
    int m_iIndex;
    Core::StrongPtr<Graphics::HudNode> m_pRoot;
    bool m_bShown = false;
    std::string m_sName;
    int m_iButtonRefreshes = 0;
};

} // namespace Corvane
