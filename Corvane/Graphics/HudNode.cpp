#include "Corvane/Graphics/HudNode.h"

#include "Corvane/Core/DataCheck.h"

#include <algorithm>

namespace Corvane::Graphics
{

HudNode::~HudNode()
{
    for (const auto& pChild : m_oChildren)
    {
        pChild->m_pParent = nullptr;
    }
}

int HudNode::Create(const HudNodeDesc& oDesc)
{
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

void HudNode::AppendQuoted(std::string& sLine, std::string_view sText)
{
    sLine += '"';
    for (const char cChar : sText)
    {
        if (cChar == '"' || cChar == '\\')
        {
            sLine += '\\';
        }
        if (cChar == '\n')
        {
            sLine += "\\n";
            continue;
        }
        sLine += cChar;
    }
    sLine += '"';
}

void HudNode::DumpInto(std::string& sOut, int iLevel) const
{
    sOut.append(static_cast<std::size_t>(iLevel) * 2, ' ');
    AppendQuoted(sOut, m_oName.GetString());
    sOut += ' ';
    sOut += GetTypeInfo()->GetTypeName();
    sOut += m_bVisible ? " visible=1" : " visible=0";
    sOut += " depth=" + std::to_string(m_iDepth);
    AppendDumpState(sOut);
    sOut += '\n';
    for (const auto& pChild : m_oChildren)
    {
        pChild->DumpInto(sOut, iLevel + 1);
    }
}

bool HudNode::IsSelfOrAncestor(const HudNode* pNode) const
{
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
