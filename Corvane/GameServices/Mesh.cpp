#include "Corvane/GameServices/Mesh.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/GraphNode.h"

namespace Corvane::GameServices
{

Mesh::Mesh(Actor& oOwner, const CreationDesc& oDesc) : Component(oOwner, oDesc) {}

Mesh::~Mesh()
{
    SetNode(nullptr);
}

void Mesh::SetNode(Core::StrongPtr<Graphics::GraphNode> pNode)
{
    if (m_pNode && m_pNode->GetParent() == GetOwner().GetNode())
    {
        m_pNode->Unlink();
    }
    m_pNode = std::move(pNode);
    if (m_pNode)
    {
        m_pNode->LinkToNode(GetOwner().GetNode());
    }
}

} // namespace Corvane::GameServices
