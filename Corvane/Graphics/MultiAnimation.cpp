/*
 * Plays one animation on one scene node: Bind loads the animation and keeps both, and Evaluate
 * then writes the placement at a given time into the node's local matrix.
 */
#include "Corvane/Graphics/MultiAnimation.h"

#include "Corvane/Core/ResultCode.h"

#include <algorithm>

namespace Corvane::Graphics
{

int MultiAnimation::Bind(const AnimationResource& oAnimation, GraphNode* pNode)
{
    const auto& pHolder = oAnimation.GetResource();
    AnimationGeneric* pAnimation = pHolder ? pHolder->GetResource() : nullptr;
    if (pAnimation == nullptr || pNode == nullptr)
    {
        return CV_E_FAILED;
    }
    const int iResult = pAnimation->Load();
    if (iResult != CV_OK)
    {
        return iResult;
    }
    // Stored together, so IsBound can test the node alone.
    m_pAnimation = pHolder;
    m_pNode = pNode;
    return CV_OK;
}

float MultiAnimation::GetLength() const
{
    return m_pAnimation ? m_pAnimation->GetResource()->GetLength() : 0.0f;
}

void MultiAnimation::Evaluate(float fTime)
{
    if (!IsBound())
    {
        return;
    }
    const AnimationGeneric& oAnimation = *m_pAnimation->GetResource();
    // With a length of 2 seconds, 2.5 gives the placement at 2 and -1 the one at 0.
    m_pNode->SetLocalMatrix(oAnimation.GetPlacement(std::clamp(fTime, 0.0f, oAnimation.GetLength())));
}

} // namespace Corvane::Graphics
