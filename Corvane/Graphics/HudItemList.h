#pragma once
// The screens of one view: a root node that every screen of a player (or of all views) hangs under. The
// game context owns one list for all views and one per local player; the lists live as long as it does.

#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudNode.h"

namespace Corvane::Graphics
{

class HudItemList
{
public:
    explicit HudItemList(Core::StringId oRootName);

    HudNode* GetRoot() const { return m_pRoot.Get(); }
    // Hangs the node under the root, as its last child.
    void AddNode(HudNode* pNode) { m_pRoot->AddNode(pNode); }
    template <class T> void AddNode(const Core::StrongPtr<T>& pNode) { m_pRoot->AddNode(pNode.Get()); }
    // Takes the node from the root; a node that is not directly under the root is left alone.
    void RemoveNode(HudNode* pNode);

private:
    Core::StrongPtr<HudNode> m_pRoot;
};

} // namespace Corvane::Graphics
