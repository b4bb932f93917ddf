#include "Corvane/GameServices/Mesh.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/GraphNode.h"

namespace Corvane::GameServices
{

Mesh::Mesh(Actor& oOwner, const CreationDesc& oDesc) : Component(oOwner, oDesc) {}

void Mesh::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<std::string>("Model", &Mesh::GetModelName, &Mesh::SetModelName));
}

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

std::string Mesh::GetModelName() const
{
    return m_pNode ? m_pNode->GetName().GetString() : std::string();
}

void Mesh::SetModelName(const std::string& sName)
{
    if (sName.empty())
    {
        SetNode(nullptr);
        return;
    }
    Core::StrongPtr<Graphics::GraphNode> pRoot(new Graphics::GraphNode());
    pRoot->SetName(Core::StringId(sName));
    SetNode(std::move(pRoot));
}

} // namespace Corvane::GameServices
