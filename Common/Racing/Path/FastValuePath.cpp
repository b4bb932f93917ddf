/*
 * Copies one number per child actor into an array in child order, storing 0 for a child without
 * the component so that indices keep matching.
 */
#include "Common/Racing/Path/FastValuePath.h"

#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Corvane/GameServices/Actor.h"

FastValuePath::FastValuePath(const Corvane::GameServices::Actor& oActor) : FastPath(oActor)
{
    m_vValues.reserve(oActor.GetChildren().size());
    for (const auto& pChild : oActor.GetChildren())
    {
        const RcFastValuePathComp* pPoint = pChild->GetComponent<RcFastValuePathComp>();
        m_vValues.push_back(pPoint ? pPoint->GetValue() : 0.0f);
    }
}
