#pragma once
// A tunnel volume's action: a truck entering gets the tunnel's reverb (local players only) and
// reflection cube map, and the level's again when it leaves. On the tunnel trigger's actor, owned by
// it; called by the engine's trigger test after the physics step.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/TriggerAction.h"
#include "Corvane/Graphics/ResourceProperties.h"

class GwTunnelTriggerAction : public Corvane::GameServices::TriggerAction
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTunnelTriggerAction, Corvane::GameServices::TriggerAction);

public:
    GwTunnelTriggerAction(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc);

    // Entering gives the tunnel's preset and cube map to a truck, leaving (code 4) the exterior preset and
    // the first loaded cube map of an active level actor; an actor without a truck changes nothing. True.
    bool OnTrigger(Corvane::GameServices::Actor* pActor, int iArgument, int iCode) override;

private:
    Corvane::Core::GenericStringEnum m_oReverbPreset; // Audio::ReverbPreset applied inside
    Corvane::Graphics::TextureResource m_oCubemap;    // reflection cube map applied inside
};
