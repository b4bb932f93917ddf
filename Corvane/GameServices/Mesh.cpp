#include "Corvane/GameServices/Mesh.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/Mesh.h"

#include <cmath>
#include <sstream>

namespace Corvane::GameServices
{

namespace
{

constexpr int MAX_LODS = 8;

struct NodeLine
{
    std::string sName;
    Math::Vector3 vPosition;
    int iLODs = 0;
    std::string sParent;
};

bool IsFinite(const Math::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// name [x y z [levels of detail [parent]]], nothing after.
bool ParseLine(const std::string& sLine, NodeLine& oOut)
{
    std::istringstream oStream(sLine);
    if (!(oStream >> oOut.sName))
    {
        return false;
    }
    if (oStream >> std::ws; oStream.eof())
    {
        return true;
    }
    if (!(oStream >> oOut.vPosition.x >> oOut.vPosition.y >> oOut.vPosition.z) || !IsFinite(oOut.vPosition))
    {
        return false;
    }
    if (oStream >> std::ws; oStream.eof())
    {
        return true;
    }
    if (!(oStream >> oOut.iLODs) || oOut.iLODs < 0 || oOut.iLODs > MAX_LODS)
    {
        return false;
    }
    oStream >> std::ws;
    if (!oStream.eof() && !(oStream >> oOut.sParent))
    {
        return false;
    }
    oStream >> std::ws;
    return oStream.eof();
}

Graphics::GraphNode* MakeNode(const NodeLine& oLine)
{
    if (oLine.iLODs == 0)
    {
        return new Graphics::GraphNode();
    }
    auto* pMesh = new Graphics::Mesh();
    for (int iLOD = 0; iLOD < oLine.iLODs; ++iLOD)
    {
        auto* pPaint = new Graphics::Material();
        pPaint->SetEffectName(Core::StringId("TRUCKPAINTMASK"));
        pMesh->AddLOD(
            {Core::StrongPtr<Graphics::Mesh::MaterialHolder>(new Graphics::Mesh::MaterialHolder(pPaint))});
    }
    return pMesh;
}

} // namespace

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
    BuildModel(sName, m_vNodeLines);
}

void Mesh::SetNodeLines(const std::vector<std::string>& vLines)
{
    // Without a model yet, the "Model" property builds them when it comes.
    const std::string sName = GetModelName();
    if (sName.empty() || BuildModel(sName, vLines))
    {
        m_vNodeLines = vLines;
    }
}

bool Mesh::BuildModel(const std::string& sName, const std::vector<std::string>& vLines)
{
    Core::StrongPtr<Graphics::GraphNode> pRoot(new Graphics::GraphNode());
    pRoot->SetName(Core::StringId(sName));
    for (const std::string& sLine : vLines)
    {
        NodeLine oLine;
        const bool bRead = ParseLine(sLine, oLine);
        Graphics::GraphNode* pParent =
            oLine.sParent.empty() ? pRoot.Get() : pRoot->Find(Core::StringId(oLine.sParent));
        if (!CV_TEST(bRead && pParent))
        {
            return false;
        }
        Graphics::GraphNode* pNode = MakeNode(oLine);
        pNode->SetName(Core::StringId(oLine.sName));
        pNode->SetLocalMatrix(Math::Matrix34(Math::Quaternion(), oLine.vPosition));
        pNode->LinkToNode(pParent);
    }
    SetNode(std::move(pRoot));
    return true;
}

} // namespace Corvane::GameServices
