#pragma once
// The game's truck: the vehicle component with the truck's model, breakable body parts, damage, boost,
// lights and paint (Manage, PostUpdate and collision slots). On each truck actor, beside its gearbox,
// controllers and truck sound.

#include "Common/Racing/RcVehicle.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Sources/TruckType.h"

class GwVehicle : public RcVehicle
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwVehicle, RcVehicle);

public:
    GwVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The pad as every vehicle binds it; the keyboard keys of the race manager's active key bindings (its
    // defaults without a race manager), which the options screen changes.
    void BindInputEvents() override;

    Corvane::Core::GenericStringEnum m_eTruckType = TruckType(TruckType::COE_1);
    float m_fBoostAcceleration = 2.0f; // factor on the gearbox's acceleration while boosting
    float m_fDamageFactor = 40.0f;
    float m_fBoostMaxTime = 4.5f; // s: a full boost gauge
    float m_fBoostTime = 0.0f;    // s: the boost left in the gauge
};
