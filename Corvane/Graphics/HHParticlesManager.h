#pragma once
// The renderer's particle system: it makes effect instances and advances the running ones once a frame,
// in the frame step's first slot, on game time. It knows every live instance without holding any: an
// instance leaves its list when its last holder lets it go. Owned by the renderer; main thread only.

#include "Corvane/Core/StrongPtr.h"

#include <cstddef>
#include <vector>

namespace Corvane::Graphics
{

class HHParticleEffectInstance;

class HHParticlesManager
{
public:
    HHParticlesManager() = default;
    HHParticlesManager(const HHParticlesManager&) = delete;
    HHParticlesManager& operator=(const HHParticlesManager&) = delete;
    // Instances that outlive the manager stop reporting to it.
    ~HHParticlesManager();

    // A new effect, not loaded yet.
    Core::StrongPtr<HHParticleEffectInstance> NewEffect();
    // Advances every running effect by fSeconds.
    void Update(float fSeconds);
    // The instances alive now, running or not.
    std::size_t GetEffectCount() const { return m_vEffects.size(); }

private:
    friend class HHParticleEffectInstance;

    void Forget(HHParticleEffectInstance* pEffect);

    std::vector<HHParticleEffectInstance*> m_vEffects; // in the order they were made
};

} // namespace Corvane::Graphics
