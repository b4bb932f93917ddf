#include "Corvane/Graphics/GraphNode.h"

#include "Corvane/Core/DataCheck.h"

#include <cstring>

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

// The nodes placed in the world each frame hang mostly under the scene root, which stays at the identity:
// its inverse is worked out once, the same floats GetInverse gives it each time.
Math::Matrix34 InverseOf(const Math::Matrix34& oMatrix)
{
    static constexpr Math::Matrix34 s_oIdentity;
    static const Math::Matrix34 s_oIdentityInverse = s_oIdentity.GetInverse();
    return std::memcmp(&oMatrix, &s_oIdentity, sizeof(Math::Matrix34)) == 0 ? s_oIdentityInverse
                                                                            : oMatrix.GetInverse();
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
    m_oLocalMatrix = m_pParent ? InverseOf(m_pParent->GetWorldMatrix()) * oMatrix : oMatrix;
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
