#pragma once
// The fixture of the race camera tests: the engine's two cameras, a settings manager, a race session with
// its local players, and a level of plain actors built in the test (a camera rig under a manager, trucks
// that are actors with an RcVehicle and a sound listener, a race whose state the test sets). Frames run the
// level's slots in the engine's order, then the cameras. Walls for the camera rays come from WallScene.
// TearDown stops the level and puts back every global it set.

#include "Common/Racing/RcCameraModeMgr.h"
#include "Common/Racing/RcRace.h"
#include "Common/Racing/RcRaceManager.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/SceneRayQuery.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class RcScenaricCamera;
class RcSpringCamera;
class RcVehicle;
class RcViewCamera;

namespace CameraTesting
{

using Corvane::Core::Testing::SetProperty;

// Axis-aligned boxes of the level's static geometry, answering the camera rays; every cast is kept.
class WallScene : public Corvane::Physics::SceneRayQuery
{
public:
    struct Cast
    {
        Corvane::Math::Vector3 m_vOrigin;
        Corvane::Math::Vector3 m_vDirection;
        float m_fLength;
        std::uint32_t m_uGroupMask;
        Corvane::Physics::SceneRayKind m_eKind;
    };

    WallScene() { SetScene(this); }
    // A box between two corners, in the collision group iGroup.
    void AddBox(const Corvane::Math::Vector3& vMin, const Corvane::Math::Vector3& vMax, int iGroup = 0);
    // Ground everywhere at the height fHeight (group 0), a ray coming down on it finding vNormal there (a
    // slope without its shape).
    void SetGround(float fHeight, const Corvane::Math::Vector3& vNormal);
    bool CastClosest(const Corvane::Math::Vector3& vOrigin, const Corvane::Math::Vector3& vDirection,
                     float fLength, std::uint32_t uGroupMask, Corvane::Physics::SceneRayKind eKind,
                     Corvane::Physics::SceneRayHit& oHit) const override;

    mutable std::vector<Cast> m_vCasts;

private:
    struct Box
    {
        Corvane::Math::Vector3 m_vMin;
        Corvane::Math::Vector3 m_vMax;
        int m_iGroup;
    };
    std::vector<Box> m_vBoxes;
    bool m_bGround = false;
    float m_fGroundHeight = 0.0f;
    Corvane::Math::Vector3 m_vGroundNormal;
};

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

class CameraRig : public Corvane::Core::Testing::EngineFixture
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

    // A truck: an RcVehicle and a sound listener on an actor of its own.
    RcVehicle& MakeTruck(const char* szName, const Corvane::Math::Vector3& vPosition = {},
                         const Corvane::Math::Quaternion& qRotation = {});
    // The manager's actor "Cameras" with its spring camera "Spring" (a child) tuned as given.
    RcCameraModeMgr& MakeManager(const SpringTuning& oTuning = {});
    RcSpringCamera& GetSpringCameraOf(RcCameraModeMgr& oManager);
    // The five view cameras under the manager's actor: each at 6 m, level with its anchor, around the truck.
    void AddViewCameras(RcCameraModeMgr& oManager);
    RcViewCamera& AddViewCamera(Corvane::GameServices::Actor& oParent, const char* szName, float fDistance,
                                float fYaw, float fPitch);
    RcScenaricCamera& AddScenaricCamera(Corvane::GameServices::Actor& oParent, const char* szName,
                                        const Corvane::Math::Vector3& vPosition, float fRadius,
                                        bool bEnabled = true);
    // The race of the session: an RcRace on the actor "Race" in that state.
    RcRace& MakeRace(RaceState eState, float fStateTimer);

    // The level's actors read from a level file of that text, the camera, vehicle, race and engine classes
    // registered for it; 0 or the loader's failure.
    int LoadLevelFile(const char* szText);
    // PostObjectInit for every component, then Start for every actor.
    void StartLevel();
    // One frame (1/60 s unless given): Manage, the physics step's two slots, PostManage, PostUpdate, then
    // the cameras.
    void RunFrame(float fStep = 1.0f / 60.0f);
    void RunFrames(int iFrames);

    std::unique_ptr<Corvane::GameServices::Level> m_pLevel;
    std::unique_ptr<RcSettingMgr> m_pSettings;
    std::unique_ptr<RcRaceManager> m_pRaceManager;
    bool m_bStarted = false;
};

} // namespace CameraTesting
