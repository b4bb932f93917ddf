#pragma once
// The world the vehicle tests drive in: a physics world with the game's collision groups, a "$GROUND" plane
// and the game's wheel-ray mask, a level already started, a settings tree and a race session; vehicles are
// built like the sample truck on a stand-in for the vehicle physics, whose four wheels stand on the ground
// without any physics step of their own unless the recipe asks for physic wheels. Frames run as the engine
// runs them, at 1/60 s.

#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsManager.h"

#include "tests/Support/EngineFixture.h"
#include "tests/Support/Racing/TestRaceSession.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// Stands in for the vehicle physics: the actor's child wheels, all on the ground, a wheel base of 4 m and
// no drift; a teleport places the rigid body and the actor and stops the body.
class FixtureVehiclePhysic : public RcVehiclePhysic
{
    CV_COMPONENT_RECORD(FixtureVehiclePhysic, RcVehiclePhysic);

public:
    explicit FixtureVehiclePhysic(Corvane::GameServices::Actor& oOwner,
                                  const Corvane::GameServices::CreationDesc& oDesc = {});

    // Takes the child wheels and hangs them on the rigid body.
    int Start(Corvane::Game::GameContext& oContext) override;
    void ResetMotion() override;
    RcPhysicWheel* const* GetWheels() const override { return m_apWheels.data(); }
    Corvane::Math::Vector3 GetLinearVelocity() const override;
    Corvane::Math::Vector3 GetPredictedPosition(float fTime) const override;
    void SetSpeedFactor(float fFactor) override { m_fSpeedFactor = fFactor; }
    float GetSpeedFactor() const override { return m_fSpeedFactor; }
    float GetTargetSpeed() const override { return m_fTargetSpeed; }
    float GetWheelBase() const override { return 4.0f; }
    void SetPose(const Corvane::Math::Vector3& vPosition,
                 const Corvane::Math::Quaternion& qOrientation) override;

    std::array<RcPhysicWheel*, 4> m_apWheels{};
    float m_fSpeedFactor = 1.0f;
    int m_iResets = 0;
};

namespace Corvane::GameServices
{
class RigidBody;
}

class RcVehiclePhysicSettings;

// The sample truck's characteristics (turning radius 5 m at rest to 70 m at 130 km/h, 3 s to brake from
// top speed) and gearbox (130 km/h at the top), as AddVehicle gives them.
void AddSampleCarac(Corvane::GameServices::Actor& oActor);
void AddSampleGearBox(Corvane::GameServices::Actor& oActor);

// How AddVehicle builds a vehicle; the defaults make the sample truck.
struct VehicleRecipe
{
    bool bCarac = true;
    bool bGearBox = true;
    bool bModel = true; // the mesh component has its model
    bool bRaceStats = true;
    Corvane::Math::Vector3 vBoxSize{2.4f, 6.5f, 2.6f};
    int iControl = VehicleControl::E_CONTROL_AI;
    float fMass = 1200.0f; // kg of the body
    // Physic wheels tuned like the sample truck, which probe the ground and carry the body, with the
    // physics settings; otherwise stand-ins whose contact state the test sets.
    bool bPhysicWheels = false;
    // Adds another gearbox in the sample's place.
    void (*pfnAddGearBox)(Corvane::GameServices::Actor& oActor) = nullptr;
    // Adds another vehicle component (and what sits beside it) in the sample's RcVehicle's place.
    RcVehicle* (*pfnAddVehicle)(Corvane::GameServices::Actor& oActor) = nullptr;
    // Adds another vehicle physics (and what else must come before the vehicle component, such as its
    // controllers) in the stand-in's place.
    void (*pfnAddPhysic)(Corvane::GameServices::Actor& oActor) = nullptr;
    // Adds further components once the wheels are there, before the vehicle starts.
    std::function<void(Corvane::GameServices::Actor& oActor)> fnAddMore;
};

// A truck of physic wheels alone: its actor, body, physics settings and wheels (front left, front right,
// rear left, rear right).
struct PhysicTruck
{
    Corvane::GameServices::Actor* pActor = nullptr;
    Corvane::GameServices::RigidBody* pBody = nullptr;
    RcVehiclePhysicSettings* pSettings = nullptr;
    std::array<RcGenericPhysicWheel*, 4> apWheels{};
};

class VehicleWorld : public Corvane::Core::Testing::EngineFixture
{
public:
    // The sample truck's body and wheels, as the physic wheels carry it.
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr float GRAVITY = 9.81f;
    static constexpr float MASS = 1200.0f;         // kg
    static constexpr float SPRING = 20.0f;         // per unit of body mass
    static constexpr float DAMPING = 3.0f;         // per unit of body mass
    static constexpr float MAX_COMPRESSION = 0.3f; // m
    static constexpr float ANCHOR_DEPTH = 1.0f;    // m of the wheels' anchors below the body's origin
    static constexpr int GROUND_GROUP = 0;
    static constexpr int TRUCK_GROUP = 2;

protected:
    void SetUp() override;
    void TearDown() override;

    // A vehicle at vPosition started in the level; m_iStartResult keeps what its Start gave.
    RcVehicle* AddVehicle(const char* szName, const Corvane::Math::Vector3& vPosition,
                          const VehicleRecipe& oRecipe = {});
    // A 1,200 kg box body on four physic wheels tuned like the sample truck, with the stand-in vehicle
    // physics that finds them and its physics settings, its body's origin at vPosition; no vehicle component
    // drives it, so nothing but the wheels acts on the body. Its wheels have their grip for every step.
    PhysicTruck AddPhysicTruck(const char* szName, const Corvane::Math::Vector3& vPosition);
    // A static box of level geometry centred there, made of a material with those flags, in that group.
    void AddGroundBox(const Corvane::Math::Vector3& vCentre, const Corvane::Math::Vector3& vSize,
                      std::uint32_t uFlags, int iGroup = GROUND_GROUP);
    // Frames of the engine's order: Manage, the physics step with its two slots, the trigger test,
    // PostManage, PostUpdate.
    void RunFrames(int iFrames);
    // One frame's clock for code called outside the slots.
    static void BeginFrame();

    std::unique_ptr<RcSettingMgr> m_pSettings;
    std::unique_ptr<Corvane::Physics::PhysicsManager> m_pPhysics;
    std::unique_ptr<TestRaceSession> m_pRaceManager;
    std::unique_ptr<Corvane::GameServices::Level> m_pLevel;
    std::vector<std::unique_ptr<Corvane::Physics::PhysicalMaterial>> m_vMaterials;
    int m_iStartResult = 0;

private:
    std::uint32_t m_uRespawnGroup = 0;
    std::uint32_t m_uWheelRayGroupMask = 0;
};
