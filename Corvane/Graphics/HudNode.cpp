/*
 * Keeps a tree of HUD rectangles, works out where they lie on the screen and writes the tree as
 * text. A parent holds strong references to its children while a child has only a plain pointer
 * back, so AddNode, Unlink and the destructor must keep the two sides in step. Positions are not
 * cached: GetScreenRect climbs to the root on each call, so a moved or resized parent shows at
 * once. A node can also have a Lua table, kept in the Lua registry under the node's address and
 * made on first use.
 */
#include "Corvane/Graphics/HudNode.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaScript.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace Corvane::Graphics
{

namespace
{

constexpr char s_szInstances[] = "HudNode instances"; // the registry's table of the nodes' instance tables

// The point of a rectangle of that size that a pivot code names, from its top left corner.
Math::Vector2 PivotPoint(int iPivot, const Math::Vector2& vSize)
{
    struct Share
    {
        float x, y;
    };
    // Indexed by the pivot code, as shares of width and height. Code 6 on a 200 by 100 rectangle
    // gives (200, 50); codes 4 and 5 both give the centre, as does a code outside the table.
    static constexpr Share s_aShares[] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                          {0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f},
                                          {0.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    const Share oShare = iPivot >= 0 && iPivot < static_cast<int>(std::size(s_aShares)) ? s_aShares[iPivot]
                                                                                        : Share{0.5f, 0.5f};
    return Math::Vector2(oShare.x * vSize.x, oShare.y * vSize.y);
}

// A value of the node in pixels: as given in space 1, else as a share of the parent's size (2 units span it).
Math::Vector2 InPixels(const Math::Vector2& vValue, int iSpace, const Math::Vector2& vParentSize)
{
    return iSpace == 1 ? vValue
                       : Math::Vector2(vValue.x * 0.5f * vParentSize.x, vValue.y * 0.5f * vParentSize.y);
}

// Pushes the registry's table of instance tables, made when missing.
void PushInstances(lua_State* pLua)
{
    lua_getfield(pLua, LUA_REGISTRYINDEX, s_szInstances);
    if (!lua_istable(pLua, -1))
    {
        lua_pop(pLua, 1);
        lua_newtable(pLua);
        // lua_setfield pops the copy pushed here, which leaves the new table itself on the stack
        // for the caller.
        lua_pushvalue(pLua, -1);
        lua_setfield(pLua, LUA_REGISTRYINDEX, s_szInstances);
    }
}

} // namespace

HudNode::~HudNode()
{
    // A child that someone else still holds outlives this node, so its back pointer is cleared
    // before the references go.
    for (const auto& pChild : m_oChildren)
    {
        pChild->m_pParent = nullptr;
    }
    // The table goes with the node; a state closed since has taken it along already.
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    // The table is keyed by address: left in place, it would be found again by a later node
    // allocated at the same address.
    if (m_bHasInstance && pScript != nullptr)
    {
        lua_State* pLua = pScript->GetState();
        PushInstances(pLua);
        lua_pushlightuserdata(pLua, this);
        lua_pushnil(pLua);
        lua_rawset(pLua, -3);
        lua_pop(pLua, 1);
    }
}

bool HudNode::IsShown() const
{
    // One hidden node on the way up to the root is enough to hide this one.
    for (const HudNode* pNode = this; pNode != nullptr; pNode = pNode->m_pParent)
    {
        if (!pNode->m_bVisible)
        {
            return false;
        }
    }
    return true;
}

Math::Vector4 HudNode::GetScreenRect() const
{
    // A node without a parent is laid out against the whole view. The rectangle is x and y of the
    // top left corner, then width and height.
    const Math::Vector4 vParent = m_pParent != nullptr
                                      ? m_pParent->GetScreenRect()
                                      : Math::Vector4(0.0f, 0.0f, GetViewSize().x, GetViewSize().y);
    const Math::Vector2 vParentSize(vParent.z, vParent.w);
    Math::Vector2 vSize = InPixels(m_vSize, m_iSizeSpace, vParentSize);
    // The absolute scale keeps width and height from going negative. Children take their shares
    // from this scaled size.
    vSize = Math::Vector2(vSize.x * std::fabs(m_vScale.x), vSize.y * std::fabs(m_vScale.y));
    const Math::Vector2 vOffset = InPixels(m_vPosition, m_iPositionSpace, vParentSize);
    const Math::Vector2 vAnchor = PivotPoint(m_iParentPivot, vParentSize);
    const Math::Vector2 vOwn = PivotPoint(m_iPivot, vSize);
    // The node's own pivot point is laid on the parent's pivot point, moved by the offset. In a
    // 1280 by 720 view, a node of size (1,1) in shares, unscaled, at position (0,0) with both
    // pivots at code 4 measures 640 by 360; its corner is 640 - 320 = 320 across and 360 - 180 =
    // 180 down.
    return Math::Vector4(vParent.x + vAnchor.x + vOffset.x - vOwn.x,
                         vParent.y + vAnchor.y + vOffset.y - vOwn.y, vSize.x, vSize.y);
}

bool HudNode::ContainsPixel(const Math::Vector2& vPixel) const
{
    const Math::Vector4 vRect = GetScreenRect();
    // The edges count as inside on all four sides, so a pixel on a border shared by two nodes
    // belongs to both.
    return vPixel.x >= vRect.x && vPixel.x <= vRect.x + vRect.z && vPixel.y >= vRect.y &&
           vPixel.y <= vRect.y + vRect.w;
}

void HudNode::PushInstance(lua_State* pLua)
{
    PushInstances(pLua);
    lua_pushlightuserdata(pLua, this);
    lua_rawget(pLua, -2);
    if (!lua_istable(pLua, -1))
    {
        lua_pop(pLua, 1);
        lua_newtable(pLua);
        lua_pushlightuserdata(pLua, this);
        lua_pushvalue(pLua, -2);
        // The stack holds the instances table, the new table, the key and a copy of the new table,
        // so index -4 is the instances table. The copy is stored and the new table stays.
        lua_rawset(pLua, -4);
        m_bHasInstance = true;
    }
    // Takes out the instances table from below, so that the net effect is one pushed value, the
    // node's own table.
    lua_remove(pLua, -2);
}

int HudNode::Create(const HudNodeDesc& oDesc)
{
    // Only the described fields change: the parent, the children, the event state and the Lua
    // table stay as they were.
    m_oName = oDesc.m_oName;
    m_vPosition = oDesc.m_vPosition;
    m_iPositionSpace = oDesc.m_iPositionSpace;
    m_vSize = oDesc.m_vSize;
    m_iSizeSpace = oDesc.m_iSizeSpace;
    m_iPivot = oDesc.m_iPivot;
    m_iParentPivot = oDesc.m_iParentPivot;
    m_vScale = oDesc.m_vScale;
    m_fRotation = oDesc.m_fRotation;
    m_bVisible = oDesc.m_bVisible;
    m_oColor = oDesc.m_oColor;
    m_iColorMode = oDesc.m_iColorMode;
    m_iBlendMode = oDesc.m_iBlendMode;
    m_iDepth = oDesc.m_iDepth;
    return 0;
}

void HudNode::AddNode(HudNode* pChild)
{
    if (!CV_TEST(pChild != nullptr && !IsSelfOrAncestor(pChild)))
    {
        return;
    }
    // Held across Unlink, because the former parent's reference may be the last one. Adding a node
    // that is already a child here moves it to the end.
    Core::StrongPtr<HudNode> pHeld(pChild);
    pChild->Unlink();
    pChild->m_pParent = this;
    m_oChildren.push_back(pHeld);
}

void HudNode::Unlink()
{
    if (!m_pParent)
    {
        return;
    }
    // Keeps the node alive until its back pointer is cleared. If the parent held the last
    // reference, the node is deleted on return, so a caller that still needs it must hold its own.
    Core::StrongPtr<HudNode> pSelf(this);
    auto& oSiblings = m_pParent->m_oChildren;
    oSiblings.erase(std::remove(oSiblings.begin(), oSiblings.end(), pSelf), oSiblings.end());
    m_pParent = nullptr;
}

HudNode* HudNode::GetChild(std::string_view sName, bool bRecursive) const
{
    for (const auto& pChild : m_oChildren)
    {
        if (pChild->m_oName.GetString() == sName)
        {
            return pChild.Get();
        }
        // A child's subtree is searched before the next sibling, so a deeper match can win over a
        // later direct child. The node the search starts from is not tested itself.
        HudNode* pFound = bRecursive ? pChild->GetChild(sName, true) : nullptr;
        if (pFound != nullptr)
        {
            return pFound;
        }
    }
    return nullptr;
}

void HudNode::SetPivots(int iPivot, int iParentPivot)
{
    m_iPivot = iPivot;
    m_iParentPivot = iParentPivot;
}

std::string HudNode::DumpTree() const
{
    std::string sOut;
    DumpInto(sOut, 0);
    return sOut;
}

void HudNode::AppendDumpState(std::string&) const {}

void HudNode::AppendNumber(std::string& sLine, const char* szName, float fValue)
{
    char szNumber[32];
    std::snprintf(szNumber, sizeof(szNumber), "%g", static_cast<double>(fValue));
    sLine += ' ';
    sLine += szName;
    sLine += '=';
    sLine += szNumber;
}

namespace
{

void AppendPair(std::string& sLine, const char* szName, const char* szFormat, double dFirst, double dSecond)
{
    char szPair[96];
    std::snprintf(szPair, sizeof(szPair), szFormat, dFirst, dSecond);
    sLine += ' ';
    sLine += szName;
    sLine += '=';
    sLine += szPair;
}

void AppendInteger(std::string& sLine, const char* szName, int iValue)
{
    sLine += ' ';
    sLine += szName;
    sLine += '=';
    sLine += std::to_string(iValue);
}

} // namespace

void HudNode::AppendLayout(std::string& sLine) const
{
    // A freshly made description supplies the defaults, so the dump lists only what differs from
    // them and follows along when a default changes.
    const HudNodeDesc oDefaults;
    if (m_vPosition != oDefaults.m_vPosition)
    {
        AppendPair(sLine, "pos", "(%g,%g)", m_vPosition.x, m_vPosition.y);
    }
    if (m_iPositionSpace != oDefaults.m_iPositionSpace)
    {
        AppendInteger(sLine, "pos_space", m_iPositionSpace);
    }
    if (m_vSize != oDefaults.m_vSize)
    {
        AppendPair(sLine, "size", "(%g,%g)", m_vSize.x, m_vSize.y);
    }
    if (m_iSizeSpace != oDefaults.m_iSizeSpace)
    {
        AppendInteger(sLine, "size_space", m_iSizeSpace);
    }
    if (m_iPivot != oDefaults.m_iPivot || m_iParentPivot != oDefaults.m_iParentPivot)
    {
        // Both codes are written when either differs. They become doubles at the call, which is
        // what %g expects.
        AppendPair(sLine, "pivots", "%g/%g", m_iPivot, m_iParentPivot);
    }
    if (m_vScale != oDefaults.m_vScale)
    {
        AppendPair(sLine, "scale", "(%g,%g)", m_vScale.x, m_vScale.y);
    }
    if (m_fRotation != oDefaults.m_fRotation)
    {
        AppendNumber(sLine, "rot", m_fRotation);
    }
    if (m_oColor != oDefaults.m_oColor)
    {
        char szColor[96];
        std::snprintf(szColor, sizeof(szColor), " color=(%g,%g,%g,%g)", m_oColor.r, m_oColor.g, m_oColor.b,
                      m_oColor.a);
        sLine += szColor;
    }
    if (m_iColorMode != oDefaults.m_iColorMode)
    {
        AppendInteger(sLine, "color_mode", m_iColorMode);
    }
    if (m_iBlendMode != oDefaults.m_iBlendMode)
    {
        AppendInteger(sLine, "blend", m_iBlendMode);
    }
    // The event state is not part of the description, so it is compared with 0 instead.
    if (m_iEventState != 0)
    {
        AppendInteger(sLine, "event", m_iEventState);
    }
}

int HudNode::RaiseEvent(int iState, bool bChildren)
{
    m_iEventState = iState;
    if (bChildren)
    {
        for (const Core::StrongPtr<HudNode>& pChild : m_oChildren)
        {
            // Passes true on, so the state reaches the whole subtree and not just the direct
            // children.
            pChild->RaiseEvent(iState, true);
        }
    }
    return 0;
}

std::string HudNode::GetPath() const
{
    std::string sPath = GetPathName();
    for (const HudNode* pAncestor = m_pParent; pAncestor != nullptr; pAncestor = pAncestor->m_pParent)
    {
        // Names are put in front while climbing, which leaves the root first and this node last.
        sPath.insert(0, pAncestor->GetPathName() + "/");
    }
    return sPath;
}

std::string HudNode::GetPathName() const
{
    std::string sName = m_oName.GetString();
    if (m_pParent == nullptr)
    {
        return sName;
    }
    // Counts the siblings of the same name up to and including this node. Children A, B, A become
    // "A", "B" and "A[2]": the first keeps the plain name, and a number shifts when an earlier
    // namesake leaves.
    int iSame = 0;
    for (const auto& pSibling : m_pParent->m_oChildren)
    {
        if (pSibling->m_oName == m_oName)
        {
            ++iSame;
        }
        if (pSibling.Get() == this)
        {
            break;
        }
    }
    return iSame > 1 ? sName + "[" + std::to_string(iSame) + "]" : sName;
}

void HudNode::DumpInto(std::string& sOut, int iLevel) const
{
    sOut.append(static_cast<std::size_t>(iLevel) * 2, ' ');
    Core::GuiLog::AppendQuoted(sOut, m_oName.GetString());
    sOut += ' ';
    sOut += GetTypeInfo()->GetTypeName();
    sOut += m_bVisible ? " visible=1" : " visible=0";
    sOut += " depth=" + std::to_string(m_iDepth);
    AppendLayout(sOut);
    // The screen rectangle is worked out and written for pickable nodes alone.
    if (m_bPickable)
    {
        const Math::Vector4 vRect = GetScreenRect();
        char szRect[96];
        std::snprintf(szRect, sizeof(szRect), " pickable=1 rect=(%g,%g,%g,%g)", static_cast<double>(vRect.x),
                      static_cast<double>(vRect.y), static_cast<double>(vRect.z),
                      static_cast<double>(vRect.w));
        sOut += szRect;
    }
    // The derived class adds its own state before the line break, so each node stays on one line,
    // with its children below it indented two spaces more.
    AppendDumpState(sOut);
    sOut += '\n';
    for (const auto& pChild : m_oChildren)
    {
        pChild->DumpInto(sOut, iLevel + 1);
    }
}

bool HudNode::IsSelfOrAncestor(const HudNode* pNode) const
{
    // Starts at this node, so AddNode also refuses to hang a node under itself; a loop would leave
    // the climbs to the root without an end.
    for (const HudNode* pCandidate = this; pCandidate != nullptr; pCandidate = pCandidate->m_pParent)
    {
        if (pCandidate == pNode)
        {
            return true;
        }
    }
    return false;
}

} // namespace Corvane::Graphics
