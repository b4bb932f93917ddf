#include "Corvane/Graphics/GraphNode.h"

#include "Corvane/Core/DataCheck.h"

namespace Corvane::Graphics
{

namespace
{

bool IsInSubtree(const GraphNode* pNode, const GraphNode* pRoot)
{
    for (; pNode; pNode = pNode->GetParent())
    {
        if (pNode == pRoot)
        {
            return true;
        }
    }
    return false;
}

} // namespace

GraphNode::~GraphNode()
{
    while (m_pFirstChild)
    {
        m_pFirstChild->Unlink();
    }
}

void GraphNode::LinkToNode(GraphNode* pParent)
{
    if (!CV_TEST(pParent && !IsInSubtree(pParent, this)))
    {
        return;
    }
    // The parent's reference is taken first, so that leaving the former parent cannot delete the node.
    AddRef();
    Unlink();
    m_pParent = pParent;
    m_pPreviousSibling = pParent->m_pLastChild;
    (m_pPreviousSibling ? m_pPreviousSibling->m_pNextSibling : pParent->m_pFirstChild) = this;
    pParent->m_pLastChild = this;
}

Math::Matrix34 GraphNode::GetWorldMatrix() const
{
    return m_pParent ? m_pParent->GetWorldMatrix() * m_oLocalMatrix : m_oLocalMatrix;
}

void GraphNode::SetWorldMatrix(const Math::Matrix34& oMatrix)
{
    m_oLocalMatrix = m_pParent ? m_pParent->GetWorldMatrix().GetInverse() * oMatrix : oMatrix;
}

GraphNode* GraphNode::Find(Core::StringId oName)
{
    if (m_oName == oName)
    {
        return this;
    }
    for (GraphNode* pChild = m_pFirstChild; pChild; pChild = pChild->m_pNextSibling)
    {
        if (GraphNode* pFound = pChild->Find(oName))
        {
            return pFound;
        }
    }
    return nullptr;
}

void GraphNode::Unlink()
{
    if (!m_pParent)
    {
        return;
    }
    (m_pPreviousSibling ? m_pPreviousSibling->m_pNextSibling : m_pParent->m_pFirstChild) = m_pNextSibling;
    (m_pNextSibling ? m_pNextSibling->m_pPreviousSibling : m_pParent->m_pLastChild) = m_pPreviousSibling;
    m_pParent = nullptr;
    m_pPreviousSibling = nullptr;
    m_pNextSibling = nullptr;
    Release();
}

} // namespace Corvane::Graphics
