/*
 * Compares a box test of each offered actor's position with the list of actors inside at the last
 * test, and answers a code only when the two differ.
 */
#include "Corvane/GameServices/TriggerVolume.h"

#include "Corvane/GameServices/Actor.h"

#include <algorithm>
#include <cmath>

namespace Corvane::GameServices
{

int TriggerVolume::TestActor(Actor& oActor)
{
    const auto itInside = std::find(m_vInside.begin(), m_vInside.end(), &oActor);
    const bool bWasInside = itInside != m_vInside.end();
    const bool bIsInside = Contains(oActor.GetWorldPos());
    if (bIsInside == bWasInside)
    {
        return 0;
    }
    if (bIsInside)
    {
        m_vInside.push_back(&oActor);
        return s_iCodeEnter;
    }
    m_vInside.erase(itInside);
    return s_iCodeLeave;
}

bool TriggerVolume::Contains(const Math::Vector3& vPoint) const
{
    const Math::Vector3 vLocal = GetOwner().GetWorldMatrix().GetRigidInverse().TransformPoint(vPoint);
    const Math::Vector3 vHalf = GetOwner().GetWorldScale();
    // A scale of 2 along x reaches from -2 to 2 in local space, faces included.
    return std::fabs(vLocal.x) <= vHalf.x && std::fabs(vLocal.y) <= vHalf.y && std::fabs(vLocal.z) <= vHalf.z;
}

} // namespace Corvane::GameServices
