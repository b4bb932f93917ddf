#pragma once
// One point of a value path: the number carried at this point; in the editor it keeps itself on the
// ground while it is moved. Owned by the point actor; runs in PostManage (editor only).

#include "Corvane/GameServices/Component.h"

class RcFastValuePathComp : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcFastValuePathComp, Corvane::GameServices::Component);

public:
    RcFastValuePathComp(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for the post-manage slot.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // In the editor with "Ground Snap" on: the ground snap of a moved point. 0.
    int PostManage(Corvane::Game::GameContext& oContext) override;

    float GetValue() const { return m_fValue; }

private:
    float m_fValue = 0.0f;     // the number at this point (-1 on a progress path: no respawn point here)
    bool m_bGroundSnap = true; // editor: keep the point on the ground
};
