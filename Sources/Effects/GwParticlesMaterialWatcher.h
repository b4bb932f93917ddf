#pragma once
// The game's particle-material watcher: the engine's particle system makes it in place of its own (the
// engine class installs it while the renderer is configured) and tells it of every particle material it
// makes; the large smoke and blast sprites are moved to the low-resolution blending pass. Owned by the
// particle system.

#include "Corvane/Graphics/HHParticlesMaterialWatcher.h"

class GwParticlesMaterialWatcher : public Corvane::Graphics::HHParticlesMaterialWatcher
{
    // No creation function until the engine class sets one.
    CV_CLASS_RECORD(GwParticlesMaterialWatcher, Corvane::Graphics::HHParticlesMaterialWatcher);

public:
    void OnMaterialCreated(const char* szName, Corvane::Graphics::Material* pMaterial) override;
};

// A new watcher as the class registry makes it (a pointer to the engine watcher).
void* CreateParticlesMaterialWatcher();
