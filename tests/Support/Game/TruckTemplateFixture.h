#pragma once
// The game started on the sample data with the truck templates' level loaded over a road plane ("$GROUND"):
// trucks are clones of the templates, made active and started as the race manager makes its racers.

#include "Corvane/Graphics/MaterialDefinition.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Math/Vector4.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/Game/GameStartFixture.h"

#include <memory>

class TruckTemplateFixture : public GameStartFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A clone of the template at vPosition, active but not started yet.
    GwVehicle& Clone(const char* szTemplate, const char* szName,
                     const Corvane::Math::Vector3& vPosition = {});
    // A clone started; its result in m_iStartResult.
    GwVehicle& Spawn(const char* szTemplate, const char* szName,
                     const Corvane::Math::Vector3& vPosition = {});
    // Frames of the level as the engine runs them, its physics world stepped between the slots; the input's
    // edges end first in each.
    void RunFrames(int iFrames);

    // The player 0 view's post processes: whether one is on, and a material's values.
    static Corvane::Graphics::PostProcessManager& PostProcesses();
    static bool IsEnabled(const char* szPostProcess);
    static Corvane::Graphics::MaterialDefinition& Material(const char* szPath);

    // The respawn fade's values with that many seconds of it left: its flash, its red and its white.
    struct RespawnFadeSample
    {
        float fLeft; // s
        float fBlend;
        float fGrey;
        Corvane::Math::Vector4 vColor;
    };
    static const RespawnFadeSample s_aRespawnFade[3];
    // The fade's material holds the sample's values.
    static void ExpectRespawnFade(const RespawnFadeSample& oSample);

    std::unique_ptr<Corvane::Physics::PhysicalMaterial> m_pGround; // the plane's: the road
    std::unique_ptr<Corvane::Physics::PhysicsManager> m_pPhysics;
    int m_iStartResult = -1;
};
