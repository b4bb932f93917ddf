#pragma once
// One particle effect made by the renderer's particle manager: loaded once from an effect file, then
// started (and started again) wherever the game wants it. Held by strong pointers; a graph node, so that it
// follows the node it is linked under. Headless: a started effect runs for its file's duration and then
// stops by itself, advanced by the manager in the frame step's first slot. Main thread only.
//
// An effect path names a file and, after its last "/", an effect in it: "QZR/PARTICLES/SMOKE.HFX/Spawner".
// A path without a root is read from the data folder ("DATA:/"). An effect file is our own Lua data, one
// table per effect, named as the effect:
//
//   Spawner = { Duration = 1.5, Material = "HH_ZSPRITE_Textures/FX/Smoke_Blend" }
//
// - Duration: the seconds a start runs, above 0 and at most 3600; 1 second when absent.
// - Material: the particle material the effect draws with (made by the particle manager); none when absent.
// - Loop: true for an effect that plays over and over until it is stopped (smoke, scraping sparks); false
//   when absent.
// - Any other field of the effect's table is refused, and so is the file. The file may hold other effects.

#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Math/Matrix34.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvane::Graphics
{

class HHParticlesManager;

class HHParticleEffectInstance : public GraphNode
{
    CV_CLASS_RECORD(HHParticleEffectInstance, GraphNode);

public:
    static constexpr float s_fDefaultDuration = 1.0f;
    static constexpr std::size_t s_uAttributeRoom = 8; // attributes an effect is given

    ~HHParticleEffectInstance() override;

    // 0 when the effect is ready; CV_E_MISSING when there is no such file, CV_E_FAILED when the path or the
    // file's description is refused (reported) or no Lua host runs. A failed load leaves the instance as it
    // was. The flags are kept for the caller's sake, unused.
    int Load(const Core::VirtualPath& oPath, int iFlags);
    bool IsLoaded() const { return m_fDuration > 0.0f; }
    // Runs the effect from its beginning at oWorld (world space), also when it was still running; a looping
    // effect runs until it is stopped. An effect that never loaded is reported and does not run.
    void Start(const Math::Matrix34& oWorld);
    bool Running() const { return m_fTimeLeft > 0.0f; }
    // Ends a running effect at once; an effect that is not running stays as it is.
    void Stop() { m_fTimeLeft = 0.0f; }
    // Advances a running effect by fSeconds of game time.
    void Update(float fSeconds);

    const std::string& GetPath() const { return m_sPath; }
    float GetDuration() const { return m_fDuration; }
    // The particle material of the last load; null when the effect names none.
    Material* GetMaterial() const { return m_pMaterial.Get(); }
    // A named parameter of the effect's look (the "Power" of sparks), kept from one start to the next;
    // headless, it is only recorded. An attribute never set reads 0.
    void SetAttribute(Core::StringId oName, float fValue);
    float GetAttribute(Core::StringId oName) const;
    // Where the last start placed the effect, in world space.
    const Math::Matrix34& GetStartMatrix() const { return m_oStartMatrix; }

private:
    friend class HHParticlesManager;

    // Room for the attributes an effect is given, so that setting them in a frame allocates nothing.
    explicit HHParticleEffectInstance(HHParticlesManager* pManager) : m_pManager(pManager)
    {
        m_vAttributes.reserve(s_uAttributeRoom);
    }

    HHParticlesManager* m_pManager; // the manager that advances it; null once the manager has gone
    std::string m_sPath;            // the effect path of the last load that succeeded
    float m_fDuration = 0.0f;       // seconds a start runs; 0 until a load succeeds
    float m_fTimeLeft = 0.0f;       // seconds until the running effect ends
    bool m_bLoop = false;           // a running effect's time stands still
    Core::StrongPtr<Material> m_pMaterial;
    Math::Matrix34 m_oStartMatrix;
    std::vector<std::pair<Core::StringId, float>> m_vAttributes; // in the order first set
};

} // namespace Corvane::Graphics
