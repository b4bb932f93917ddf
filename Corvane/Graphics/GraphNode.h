#pragma once
// A node of the scene graph: models, meshes and the game's anchor nodes hang under their parent, which
// holds a counted reference to each child in child order. Each node carries its name, its transform
// relative to its parent and whether it is shown. Headless: nodes are state, nothing is drawn. The type
// record tells meshes from other nodes. Main thread only.

#include "Corvane/Core/ClassRecord.h"
#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Math/Matrix34.h"

#include <cstdint>

namespace Corvane::Graphics
{

class GraphNode : public Core::Intrusive
{
    CV_ROOT_CLASS_RECORD(GraphNode);

public:
    // Bits of the node's flag word, which the editor keeps.
    enum Flag : std::uint32_t
    {
        E_FLAG_UPDATE_PENDING = 1u << 0, // the node's change is not applied yet
        E_FLAG_MOVED_IN_EDITOR = 1u << 2 // the editor is moving the node
    };

    GraphNode() = default;
    // Unlinks the children, which drops the references this node held.
    ~GraphNode() override;

    Core::StringId GetName() const { return m_oName; }
    void SetName(Core::StringId oName) { m_oName = oName; }
    // A hidden node hides its whole subtree; nodes are shown at first.
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    // 0 at first.
    std::uint32_t GetFlags() const { return m_uFlags; }
    void SetFlags(std::uint32_t uFlags) { m_uFlags = uFlags; }

    GraphNode* GetParent() const { return m_pParent; }
    GraphNode* GetFirstChild() const { return m_pFirstChild; }
    GraphNode* GetNextSibling() const { return m_pNextSibling; }

    // Becomes the last child of pParent, leaving its former parent first. Linking under the node itself
    // or one of its descendants would make a loop and is refused (the node stays where it was).
    void LinkToNode(GraphNode* pParent);
    // Leaves the parent, which drops its reference: the node is deleted unless someone else holds one.
    void Unlink();
    // The first node of that name in the subtree: the node itself first, then depth first in child order;
    // null when there is none.
    GraphNode* Find(Core::StringId oName);

    // The transform relative to the parent (to the world for a node without one); identity at first.
    const Math::Matrix34& GetLocalMatrix() const { return m_oLocalMatrix; }
    void SetLocalMatrix(const Math::Matrix34& oMatrix) { m_oLocalMatrix = oMatrix; }
    // The parents' transforms applied over the local one. Worked out on each call, so that it never lags
    // behind a parent that moved.
    Math::Matrix34 GetWorldMatrix() const;
    // Sets the local transform that puts the node at that world transform under its present parent.
    void SetWorldMatrix(const Math::Matrix34& oMatrix);

private:
    Core::StringId m_oName;
    bool m_bVisible = true;
    std::uint32_t m_uFlags = 0;
    GraphNode* m_pParent = nullptr;
    GraphNode* m_pFirstChild = nullptr;
    GraphNode* m_pLastChild = nullptr;
    GraphNode* m_pPreviousSibling = nullptr;
    GraphNode* m_pNextSibling = nullptr;
    Math::Matrix34 m_oLocalMatrix;
};

} // namespace Corvane::Graphics
