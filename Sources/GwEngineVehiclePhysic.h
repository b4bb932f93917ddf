#pragma once
// The truck's vehicle physics: the general vehicle physics with the truck's own after-physics step
// (ground alignment, wall-ride lean, grip and damping; AfterPhysicsStep slot). On the truck actor.

#include "Common/Racing/RcEngineVehiclePhysic.h"

class GwEngineVehiclePhysic : public RcEngineVehiclePhysic
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwEngineVehiclePhysic, RcEngineVehiclePhysic);

public:
    GwEngineVehiclePhysic(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc);

    float GetMaxIncline() const { return m_fMaxIncline; }
    void SetMaxIncline(const float& fDegrees) { m_fMaxIncline = fDegrees; }

    float m_fMaxIncline = 30.0f; // degrees: the largest lean the roll spring aims at
};
