/*
 * Hangs a model's node tree under the owning actor's node and rebuilds it when the model name or
 * the node lines are set. Both setters go through BuildModel, which swaps the new tree in through
 * SetNode. The two properties may arrive in either order.
 */
#include "Corvane/GameServices/Mesh.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/ModelReader.h"

namespace Corvane::GameServices
{

Mesh::Mesh(Actor& oOwner, const CreationDesc& oDesc) : Component(oOwner, oDesc) {}

void Mesh::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<std::string>("Model", &Mesh::GetModelName, &Mesh::SetModelName));
    pMap->Add(
        Core::MakeGenericMember<std::vector<std::string>>("Nodes", &Mesh::GetNodeLines, &Mesh::SetNodeLines));
}

Mesh::~Mesh()
{
    SetNode(nullptr);
}

void Mesh::SetNode(Core::StrongPtr<Graphics::GraphNode> pNode)
{
    // A node that has since been linked elsewhere is left where it is.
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
        // The node lines stay stored, and the next model name is built with them.
        SetNode(nullptr);
        return;
    }
    BuildModel(sName, m_vNodeLines);
}

void Mesh::SetNodeLines(const std::vector<std::string>& vLines)
{
    // Without a model yet, the "Model" property builds them when it comes.
    const std::string sName = GetModelName();
    // Lines that fail to build are not stored, so the old tree and its lines stay together.
    if (sName.empty() || BuildModel(sName, vLines))
    {
        m_vNodeLines = vLines;
    }
}

bool Mesh::BuildModel(const std::string& sName, const std::vector<std::string>& vLines)
{
    Core::StrongPtr<Graphics::GraphNode> pRoot = Graphics::ModelReader::BuildModel(sName, vLines);
    if (!pRoot)
    {
        return false;
    }
    SetNode(std::move(pRoot));
    return true;
}

} // namespace Corvane::GameServices
