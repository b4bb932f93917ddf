#pragma once
// One place of a start grid, ordered by its "Id"; in the editor it can keep itself on the ground.
// On a child of the start-grid actor, owned by it; runs in PostManage (editor only).

#include "Corvane/GameServices/Component.h"

class RcStartPos : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcStartPos, Corvane::GameServices::Component);

public:
    RcStartPos(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    int m_iId = 1;             // orders the start positions, smallest first
    bool m_bGroundSnap = true; // editor: keep the marker on the ground
};
