#pragma once
// One point of a value path: the number carried at this point; in the editor it can keep itself on
// the ground. Owned by the point actor; runs in PostManage (editor only).

#include "Corvane/GameServices/Component.h"

class RcFastValuePathComp : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcFastValuePathComp, Corvane::GameServices::Component);

public:
    RcFastValuePathComp(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    float GetValue() const { return m_fValue; }

private:
    float m_fValue = 0.0f;     // the number at this point (-1 on a progress path: no respawn point here)
    bool m_bGroundSnap = true; // editor: keep the point on the ground
};
