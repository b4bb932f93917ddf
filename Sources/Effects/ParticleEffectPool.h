#pragma once
// The loaded particle effects of every kind, reused so that starting an effect during a race never loads
// one: a start takes the first instance of its kind that is not running, or shows nothing. One pool,
// reached through g_pParticleEffectPool; the engine class makes it with its managers, loads it when a race
// level has loaded and releases it when a level unloads. It is not in the base-object tree: the engine
// class drives it by hand.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Game/BaseObject.h"
#include "Corvane/Graphics/HHParticleEffectInstance.h"
#include "Corvane/Math/Matrix34.h"

#include <vector>

class ParticleEffectPool : public Corvane::Game::BaseObject
{
public:
    using Instance = Corvane::Graphics::HHParticleEffectInstance;

    // Clears g_pParticleEffectPool when it names this pool.
    ~ParticleEffectPool() override;

    // CV_E_FAILED when the pool exists already; otherwise makes it (empty, not loaded), stores it in
    // g_pParticleEffectPool and returns Init's result.
    static int CreateInstance();
    // 0: one list of slots per kind, as many slots as the kind's pool size, all empty.
    int Init();
    // Makes and loads an instance in every slot, kind by kind in value order; 0 (also when loaded
    // already), or the first failing load's result: the pool then stays unloaded and keeps what it made.
    int Load();
    // Empties every slot when loaded; nothing otherwise.
    void Release();
    // 0: Release, then the lists of slots go. The owner deletes the pool afterwards.
    int Destroy() override;

    // The first loaded instance of the kind, in slot order, that is not running; null when all run, when
    // the kind has no slots or is no kind (outside 0 to 11), and for slots that hold no loaded instance.
    Instance* FindFreeInstance(int iKind) const;
    // Starts a free instance of the kind under pParent at oLocal (relative to pParent) and returns it; the
    // pool keeps owning it. Null, and nothing is shown, when there is no free instance or no parent.
    Instance* StartEffect(Corvane::Graphics::GraphNode* pParent, const Corvane::Math::Matrix34& oLocal,
                          int iKind);

    bool IsLoaded() const { return m_bLoaded; }

private:
    // The new pool is g_pParticleEffectPool.
    ParticleEffectPool();

    std::vector<std::vector<Corvane::Core::StrongPtr<Instance>>> m_aPools; // by kind value, then slot
    bool m_bLoaded = false; // true between a Load that succeeded and the next Release
};

extern ParticleEffectPool* g_pParticleEffectPool;
