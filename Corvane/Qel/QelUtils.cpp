#include "Corvane/Qel/QelUtils.h"

#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Graphics/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

std::u16string FormatTime(int iMilliseconds)
{
    std::u16string sText;
    FormatTime(iMilliseconds, sText);
    return sText;
}

void FormatTime(int iMilliseconds, std::u16string& sText)
{
    const int iTime = iMilliseconds > 0 ? iMilliseconds : 0;
    char szText[32];
    const int iLength = std::snprintf(szText, sizeof szText, "%d'%02d''%02d", iTime / 60000,
                                      iTime / 1000 % 60, iTime / 10 % 100);
    // Widened in place: assigning from char iterators would build a temporary string.
    sText.resize(static_cast<std::size_t>(std::max(iLength, 0)));
    std::copy(szText, szText + sText.size(), sText.begin());
}

} // namespace Corvane::QelUtils
