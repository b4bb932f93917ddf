#pragma once
// A node of the HUD tree: screens, Flash renderers, text labels and panels hang under their parent, which
// holds a counted reference to each child, so a node lives while its parent or anyone else holds it.
// Nodes are made with new and owned by StrongPtr. Headless: nodes are state, nothing is drawn.

#include "Corvane/Core/ClassRecord.h"
#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudNodeDesc.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector4.h"

#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace Corvane::Graphics
{

class HudNode : public Core::Intrusive
{
    CV_ROOT_CLASS_RECORD(HudNode);

public:
    HudNode() = default;
    explicit HudNode(Core::StringId oName) : m_oName(oName) {}
    ~HudNode() override;

    bool IsKindOf(const Core::TYPE_INFO* pType) const { return GetTypeInfo()->IsKindOf(pType); }

    // Takes the name, layout, visibility and depth of the description (and, in subclasses, the kind's own
    // fields). Returns 0, or the engine's failure code; a failed creation leaves the node as it was.
    virtual int Create(const HudNodeDesc& oDesc);

    Core::StringId GetName() const { return m_oName; }
    HudNode* GetParent() const { return m_pParent; }
    // In the order they were added; drawing order among siblings follows the depth instead.
    const std::vector<Core::StrongPtr<HudNode>>& GetChildren() const { return m_oChildren; }

    // Adds the node as the last child, taking it from its former parent first. A null node, the node itself
    // or one of its ancestors is refused (reported), as it would make the tree a loop.
    void AddNode(HudNode* pChild);
    template <class T> void AddNode(const Core::StrongPtr<T>& pChild) { AddNode(pChild.Get()); }
    // Leaves the parent, which drops its reference: a node nobody else holds is deleted.
    void Unlink();
    // The first child of that name; with bRecursive, the whole subtree is searched depth first in child
    // order (a child, then its own subtree, then the next child). Null when there is none.
    HudNode* GetChild(std::string_view sName, bool bRecursive) const;

    // The node's own flag; a hidden parent hides its subtree whatever the children's flags say.
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsVisible() const { return m_bVisible; }
    // Visible, and so are all its ancestors.
    bool IsShown() const;
    // The state a 3D HUD item shows (0 normal, the state of a new node; 1 highlighted, 2 active): headless it
    // is kept and dumped; with bChildren the whole subtree takes it. 0.
    int RaiseEvent(int iState, bool bChildren);
    int GetEventState() const { return m_iEventState; }
    // A pickable node can take the GUI cursor's focus (Qel/HudCursor.h); a new node is not pickable.
    void SetPickable(bool bPickable) { m_bPickable = bPickable; }
    bool IsPickable() const { return m_bPickable; }
    // The node's rectangle in pixels of the view (x and y of its top left corner, y down, then its width
    // and height), laid out from its parent's (a node without a parent: the whole view) by its position,
    // size, pivots and scale as HudNodeDesc.h describes them.
    Math::Vector4 GetScreenRect() const;
    // Whether the pixel lies in the rectangle, borders included.
    bool ContainsPixel(const Math::Vector2& vPixel) const;
    // The pixel size of the view the HUD is laid out in.
    static Math::Vector2 GetViewSize() { return Math::Vector2(1280.0f, 720.0f); }
    // Pushes the node's Lua instance table on the stack, made the first time it is asked for; the table
    // lives in the state's registry as long as the node does. The GUI reads its field "Focus".
    void PushInstance(lua_State* pLua);
    void SetDepth(int iDepth) { m_iDepth = iDepth; }
    int GetDepth() const { return m_iDepth; }
    void SetSize(const Math::Vector2& vSize) { m_vSize = vSize; }
    const Math::Vector2& GetSize() const { return m_vSize; }
    void SetPosition(const Math::Vector2& vPosition) { m_vPosition = vPosition; }
    const Math::Vector2& GetPosition() const { return m_vPosition; }
    void SetScale(const Math::Vector2& vScale) { m_vScale = vScale; }
    const Math::Vector2& GetScale() const { return m_vScale; }
    void SetRotation(float fRadians) { m_fRotation = fRadians; }
    float GetRotation() const { return m_fRotation; }
    void SetPivots(int iPivot, int iParentPivot);
    int GetPivot() const { return m_iPivot; }
    int GetParentPivot() const { return m_iParentPivot; }
    void SetBlendMode(int iBlendMode) { m_iBlendMode = iBlendMode; }
    int GetBlendMode() const { return m_iBlendMode; }
    void SetColor(const Math::Color& oColor) { m_oColor = oColor; }
    const Math::Color& GetColor() const { return m_oColor; }
    int GetColorMode() const { return m_iColorMode; }
    int GetPositionSpace() const { return m_iPositionSpace; }
    int GetSizeSpace() const { return m_iSizeSpace; }

    // The subtree as text, one line per node in child order, two spaces of indent per level:
    //   "Name" Kind visible=1 depth=0 <layout> <the kind's own state>
    // The layout lists only what differs from a new node's: pos=(x,y) pos_space=n size=(w,h) size_space=n
    // pivots=node/parent scale=(x,y) rot=radians color=(r,g,b,a) color_mode=n blend=n event=n, numbers as
    // printf's "%g" writes them; a pickable node adds pickable=1 rect=(x,y,w,h), its rectangle in pixels.
    // Texts are quoted as the GUI log quotes them (Core/GuiLog.h).
    std::string DumpTree() const;
    // The names from the topmost ancestor down to the node, "/" between them; a name that an earlier sibling
    // also has is followed by "[n]", n counting from 2. The GUI log names nodes so.
    std::string GetPath() const;

protected:
    // Appends the kind's own state to the node's dump line (" clip=...", " text=...").
    virtual void AppendDumpState(std::string& sLine) const;
    // Appends " name=" and the number as the dump writes numbers.
    static void AppendNumber(std::string& sLine, const char* szName, float fValue);

private:
    void DumpInto(std::string& sOut, int iLevel) const;
    void AppendLayout(std::string& sLine) const;
    // The node's name with "[n]" when an earlier sibling has the same name.
    std::string GetPathName() const;
    bool IsSelfOrAncestor(const HudNode* pNode) const;

    Core::StringId m_oName;
    HudNode* m_pParent = nullptr;
    std::vector<Core::StrongPtr<HudNode>> m_oChildren;
    Math::Vector2 m_vPosition;
    int m_iPositionSpace = 0;
    Math::Vector2 m_vSize;
    int m_iSizeSpace = 0;
    int m_iPivot = 5;
    int m_iParentPivot = 5;
    Math::Vector2 m_vScale = Math::V_VECTOR2_1;
    float m_fRotation = 0.0f; // radians
    bool m_bVisible = true;
    bool m_bPickable = false;
    bool m_bHasInstance = false; // a Lua instance table was made for the node
    Math::Color m_oColor = Math::Color(1.0f, 1.0f, 1.0f);
    int m_iColorMode = 0;
    int m_iBlendMode = 0;
    int m_iDepth = 0;
    int m_iEventState = 0;
};

// The node as a T when it is one (its type record descends from T's), else null.
template <class T> T* HudNodeCast(HudNode* pNode)
{
    return pNode != nullptr && pNode->IsKindOf(T::GetStaticTypeInfo()) ? static_cast<T*>(pNode) : nullptr;
}

} // namespace Corvane::Graphics
