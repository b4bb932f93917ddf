#include "Corvane/Qel/QelUtils.h"

#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Graphics/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::QelUtils
{

void FindAllMeshes(Graphics::GraphNode* pNode, std::vector<Graphics::Mesh*>& vMeshes)
{
    if (!pNode)
    {
        return;
    }
    if (pNode->GetTypeInfo()->IsKindOf(Graphics::Mesh::GetStaticTypeInfo()))
    {
        vMeshes.push_back(static_cast<Graphics::Mesh*>(pNode));
    }
    for (Graphics::GraphNode* pChild = pNode->GetFirstChild(); pChild; pChild = pChild->GetNextSibling())
    {
        FindAllMeshes(pChild, vMeshes);
    }
}

void SetModelVisible(Graphics::GraphNode* pNode, bool bVisible)
{
    if (pNode)
    {
        pNode->SetVisible(bVisible);
    }
}

void FormatTime(int& iOut, const Math::Vector3& vTime)
{
    const double fMilliseconds = (static_cast<double>(vTime.x) * 60.0 + vTime.y) * 1000.0 + vTime.z * 10.0;
    if (!std::isfinite(fMilliseconds))
    {
        iOut = 0;
        return;
    }
    iOut = static_cast<int>(
        std::clamp(std::round(fMilliseconds), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace Corvane::QelUtils
