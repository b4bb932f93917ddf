/*
 * Walks a subtree in pre-order without a stack: the current node's child, sibling and parent links
 * are enough to find the next one. The constructor and Next both repeat the single step until it
 * stands on a mesh or on null, which GetCurrent's unchecked cast relies on.
 */
#include "Common/Racing/Helpers/GraphNodeMeshIterator.h"

#include "Corvane/Core/TYPE_INFO.h"

using Corvane::Graphics::GraphNode;

namespace
{

bool IsMesh(const GraphNode* pNode)
{
    return pNode->GetTypeInfo()->IsKindOf(Corvane::Graphics::Mesh::GetStaticTypeInfo());
}

} // namespace

GraphNodeMeshIterator::GraphNodeMeshIterator(GraphNode* pRoot) : m_pRoot(pRoot), m_pCurrent(pRoot)
{
    if (m_pCurrent && !IsMesh(m_pCurrent))
    {
        Next();
    }
}

void GraphNodeMeshIterator::Next()
{
    do
    {
        Step();
    } while (m_pCurrent && !IsMesh(m_pCurrent));
}

void GraphNodeMeshIterator::Step()
{
    if (!m_pCurrent)
    {
        return;
    }
    if (GraphNode* pChild = m_pCurrent->GetFirstChild())
    {
        m_pCurrent = pChild;
        return;
    }
    // Climb until a node below the root has a next sibling; reaching the root ends the walk.
    for (GraphNode* pNode = m_pCurrent; pNode && pNode != m_pRoot; pNode = pNode->GetParent())
    {
        // With root R, children A and B, and C under A, the step from C climbs to A and takes B.
        if (GraphNode* pSibling = pNode->GetNextSibling())
        {
            m_pCurrent = pSibling;
            return;
        }
    }
    m_pCurrent = nullptr;
}
