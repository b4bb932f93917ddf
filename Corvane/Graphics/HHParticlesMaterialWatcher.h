#pragma once
// Told by the particle system of every material it makes for a particle effect, so that a game can adjust
// how some of them draw. The particle manager makes its watcher through the class registry (so a game's
// overload takes its place) when it makes its first material, and owns it.

#include "Corvane/Core/ClassRecord.h"

namespace Corvane::Graphics
{

class Material;

class HHParticlesMaterialWatcher
{
    // The record's creation function makes a watcher, so that ClassRegistry::New can make one.
    CV_CREATABLE_ROOT_CLASS_RECORD(HHParticlesMaterialWatcher);

public:
    HHParticlesMaterialWatcher() = default;
    HHParticlesMaterialWatcher(const HHParticlesMaterialWatcher&) = delete;
    HHParticlesMaterialWatcher& operator=(const HHParticlesMaterialWatcher&) = delete;
    virtual ~HHParticlesMaterialWatcher() = default;

    // A material the particle system has just made, under the particle material's name; the engine's own
    // watcher leaves it as it is.
    virtual void OnMaterialCreated(const char* szName, Material* pMaterial);
};

} // namespace Corvane::Graphics
