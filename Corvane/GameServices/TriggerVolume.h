#pragma once
// The engine's volume trigger: the box of its actor's world scale (half extents) around the actor. An actor
// whose position comes into the box is reported once with the entering code, and once with the leaving code
// when it goes out again. On its actor, owned by it; tested after each physics step like every trigger.

#include "Corvane/GameServices/TriggerBase.h"
#include "Corvane/Math/Vector3.h"

#include <vector>

namespace Corvane::GameServices
{

class TriggerVolume : public TriggerBase
{
    CV_COMPONENT_RECORD(TriggerVolume, TriggerBase);

public:
    static constexpr int s_iCodeEnter = 1;
    static constexpr int s_iCodeLeave = 4;

    using TriggerBase::TriggerBase;

    // s_iCodeEnter when the actor came in since the last test, s_iCodeLeave when it went out, 0 otherwise.
    int TestActor(Actor& oActor) override;
    bool Contains(const Math::Vector3& vPoint) const;

private:
    // Compared, never followed: in the order they came in.
    std::vector<const Actor*> m_vInside;
};

} // namespace Corvane::GameServices
