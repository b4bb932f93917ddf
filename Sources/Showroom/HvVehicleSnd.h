#pragma once
// The engine and driving sound of a showroom car: the vehicle sound with a switch for the K220
// engine's first layer. Owned by its car actor; runs in the vehicle sound's frame slots.

#include "Common/Racing/Sound/RcVehicleSnd.h"

class HvVehicleSnd : public RcVehicleSnd
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(HvVehicleSnd, RcVehicleSnd);

public:
    // The engine-sound entry the K220 engine's first layer plays; the other layers are the plain ones.
    static constexpr int s_iK220EngineCue = 4;

    HvVehicleSnd(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Chooses the engine layers before the vehicle sound takes its bank and declares its settings.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;

    bool m_bK220Engine = false; // "K220 Engine": the first engine layer plays entry 4
};
