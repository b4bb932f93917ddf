/*
 * Offers recursive scene-graph walks and conversions of race times. The walks handle a node before
 * its children and return at once on null. The FormatTime overloads go both ways: one turns three
 * numbers into milliseconds, the others turn milliseconds into text, the returning form by way of
 * the one that fills a given string.
 */
#include "Corvane/Qel/QelUtils.h"

#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Graphics/Mesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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
        // The vector is not cleared first, so one list can gather the meshes of several subtrees.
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

void UpdateHierarchy(Graphics::GraphNode* pNode)
{
    if (pNode == nullptr)
    {
        return;
    }
    pNode->SetFlags(pNode->GetFlags() & ~Graphics::GraphNode::E_FLAG_UPDATE_PENDING);
    for (Graphics::GraphNode* pChild = pNode->GetFirstChild(); pChild; pChild = pChild->GetNextSibling())
    {
        UpdateHierarchy(pChild);
    }
}

void FormatTime(int& iOut, const Math::Vector3& vTime)
{
    // For {2, 3, 45} this is (120 + 3) * 1000 + 450 = 123450.
    const double fMilliseconds = (static_cast<double>(vTime.x) * 60.0 + vTime.y) * 1000.0 + vTime.z * 10.0;
    if (!std::isfinite(fMilliseconds))
    {
        iOut = 0;
        return;
    }
    // Clamped before the cast, because converting a double beyond int's range is undefined.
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
    // Written digit by digit into the kept text: the HUD writes two times a frame, and a formatted print
    // costs many times more than the digits.
    const int iTime = iMilliseconds > 0 ? iMilliseconds : 0;
    const auto Digit = [](int iDigit) { return static_cast<char16_t>(u'0' + iDigit); };
    // Room enough: the largest int is 35791 minutes, five digits.
    char16_t szMinutes[16];
    char16_t* pMinutes = std::end(szMinutes);
    int iMinutes = iTime / 60000;
    // Digits come lowest first, so they are filled in from the end; testing afterwards still
    // writes one 0 for times under a minute.
    do
    {
        *--pMinutes = Digit(iMinutes % 10);
        iMinutes /= 10;
    } while (iMinutes > 0);
    const int iSeconds = iTime / 1000 % 60;
    // Cuts off rather than rounds: 123456 gives 12345 % 100 = 45.
    const int iHundredths = iTime / 10 % 100;
    const char16_t szRest[] = {u'\'', Digit(iSeconds / 10),    Digit(iSeconds % 10),   u'\'',
                               u'\'', Digit(iHundredths / 10), Digit(iHundredths % 10)};
    sText.assign(pMinutes, std::end(szMinutes));
    sText.append(std::begin(szRest), std::end(szRest));
}

} // namespace Corvane::QelUtils
