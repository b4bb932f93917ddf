#pragma once
// The renderer's particle system: it makes effect instances and advances the running ones once a frame,
// in the frame step's first slot, on game time. It knows every live instance without holding any: an
// instance leaves its list when its last holder lets it go. It also makes the particle materials the
// effects name, one per name, and tells its material watcher of each. Owned by the renderer; main thread
// only.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HHParticlesMaterialWatcher.h"
#include "Corvane/Graphics/Material.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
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

    // The particle material of that name, made on first use (its effect is the name), when the watcher
    // is told of it.
    Core::StrongPtr<Material> GetMaterial(const std::string& sName);
    // The watcher, made through the class registry (a game's overload in place of the engine's class) when
    // the first material is made; null before.
    HHParticlesMaterialWatcher* GetMaterialWatcher() const { return m_pWatcher.get(); }

private:
    friend class HHParticleEffectInstance;

    void Forget(HHParticleEffectInstance* pEffect);

    std::vector<HHParticleEffectInstance*> m_vEffects; // in the order they were made
    std::map<std::string, Core::StrongPtr<Material>> m_oMaterials;
    std::unique_ptr<HHParticlesMaterialWatcher> m_pWatcher;
};

} // namespace Corvane::Graphics
