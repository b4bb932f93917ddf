#pragma once
// The fixture of the race camera tests: the vehicle tests' world (physics with a ground plane, settings,
// race session, a started level) and the engine's two cameras. The test builds its rig of actors (a camera
// rig under a manager, plain trucks that are actors with an RcVehicle and a sound listener, or the vehicle
// world's trucks on the physics, a race whose state the test sets) and starts what it built; frames run the
// level's slots and the physics step in the engine's order, then the cameras. TearDown stops the level and
// puts back every global it set.

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Camera/RcSpringCamera.h"
#include "Common/Racing/Race/RcRace.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <memory>

class RcScenaricCamera;
class RcVehicle;
class RcViewCamera;

namespace CameraTesting
{

using Corvane::Core::Testing::SetProperty;

// The spring tuning the rigs use: pitch 20 degrees within 30, yaw 0 within 45, 8 m within 2, fields of view
// 70 and 90 degrees.
struct SpringTuning
{
    float m_fPitch = 20.0f;
    float m_fPitchExtent = 30.0f;
    float m_fYawExtent = 45.0f;
    float m_fDistance = 8.0f;
    float m_fDistanceExtent = 2.0f;
    float m_fElasticity = 40.0f;
    float m_fSponginess = 12.0f;
};

class CameraRig : public VehicleWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    Corvane::GameServices::Actor& MakeActor(const char* szName,
                                            Corvane::GameServices::Actor* pParent = nullptr,
                                            const Corvane::Math::Vector3& vPosition = {},
                                            const Corvane::Math::Quaternion& qRotation = {});
    template <class T> T& Add(Corvane::GameServices::Actor& oActor)
    {
        return *static_cast<T*>(
            oActor.AddComponent(std::make_unique<T>(oActor, Corvane::GameServices::CreationDesc())));
    }

    // A plain truck: an RcVehicle and a sound listener on an actor of its own, without physics (the point
    // it gives the cameras is the origin, its body's orientation the identity).
    RcVehicle& MakeTruck(const char* szName, const Corvane::Math::Vector3& vPosition = {},
                         const Corvane::Math::Quaternion& qRotation = {});
    // A truck of the vehicle world on the physics, resting on the ground at (x, y) with that heading
    // (radians about Z), with a sound listener and its camera target offset 1.5 m above the point it gives.
    RcVehicle& MakePhysicalTruck(const char* szName, const Corvane::Math::Vector3& vPosition,
                                 float fHeading = 0.0f, const VehicleRecipe& oRecipe = {});
    // The manager's actor "Cameras" with its spring camera "Spring" (a child) tuned as given; the game's
    // tests choose the game's manager and spring camera.
    template <class TManager = RcCameraModeMgr, class TSpring = RcSpringCamera>
    TManager& MakeManager(const SpringTuning& oTuning = {})
    {
        Corvane::GameServices::Actor& oActor = MakeActor("Cameras");
        TManager& oManager = Add<TManager>(oActor);
        Tune(Add<TSpring>(MakeActor("Spring", &oActor)), oTuning);
        return oManager;
    }
    static void Tune(RcSpringCamera& oSpring, const SpringTuning& oTuning);
    RcSpringCamera& GetSpringCameraOf(RcCameraModeMgr& oManager);
    // The five view cameras under the manager's actor: each at 6 m, level with its anchor, around the truck.
    void AddViewCameras(RcCameraModeMgr& oManager);
    RcViewCamera& AddViewCamera(Corvane::GameServices::Actor& oParent, const char* szName, float fDistance,
                                float fYaw, float fPitch);
    RcScenaricCamera& AddScenaricCamera(Corvane::GameServices::Actor& oParent, const char* szName,
                                        const Corvane::Math::Vector3& vPosition, float fRadius,
                                        bool bEnabled = true);
    // The race of the session: an RcRace on the actor "Race" in that state, held there: only the test
    // moves its state and timer.
    RcRace& MakeRace(RaceState eState, float fStateTimer);
    // A static box of level geometry in the collision group iGroup, turned by qRotation.
    void AddStaticBox(const Corvane::Math::Vector3& vCentre, const Corvane::Math::Vector3& vSize,
                      int iGroup = 0, const Corvane::Math::Quaternion& qRotation = {});

    // The level's actors read from a level file of that text, the camera, vehicle, race and engine classes
    // registered for it; 0 or the loader's failure.
    int LoadLevelFile(const char* szText);
    // Brings every root actor built since to the level's phase: PostObjectInit, then Start.
    void StartLevel();
    // One frame (1/60 s unless given): Manage, the physics step with its two slots, PostManage, PostUpdate,
    // then the cameras (both with two local players).
    void RunFrame(float fStep = 1.0f / 60.0f);
    void RunFrames(int iFrames);
};

} // namespace CameraTesting
