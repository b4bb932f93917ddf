#pragma once
// The chase camera (mode 1, "Chase"): it follows the player's truck on three damped springs, one for the
// pitch of the camera above the truck's heading, one for its yaw around it and one for its distance,
// tuned by the spring camera component. Every physics step it measures where the eye is around the truck,
// steps the springs toward their rest values and puts the eye back, pulling it in front of a wall that
// stands between the truck and the eye; every frame it builds the camera matrix and, during the race's
// intro and countdown, shows fixed shots around the truck instead. Owned by the camera-mode manager;
// the fall and intro modes derive from it.

#include "Common/Racing/Camera/CameraSpring.h"
#include "Common/Racing/Camera/RcCameraMode.h"
#include "Corvane/Math/Quaternion.h"

#include <array>
#include <cstdint>

namespace Corvane::Physics
{
class Actor;
}

class RcRace;
class RcSpringCamera;

// The collision groups camera rays hit (all of them unless a level narrows it).
extern std::uint32_t g_uCameraRayGroupMask;

class RcSpringCameraMode : public RcCameraMode
{
public:
    // The eye and look-at points of the three countdown shots and the eye's drift, in the truck's frame.
    struct CountdownShot
    {
        Corvane::Math::Vector3 m_vEye;
        Corvane::Math::Vector3 m_vLookAt;
        Corvane::Math::Vector3 m_vDrift;
    };

    RcSpringCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                       RcSpringCamera* pSpringCamera);

    // The springs restart at rest: the eye jumps to the rest pose behind the target.
    void Enter(Corvane::QelCamera& oCamera) override;
    int Update(Corvane::QelCamera& oCamera) override;
    void BeforePhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;

    // What the springs frame: the followed point (world), the followed body's orientation, the up vector
    // the camera leans to and the heading the camera sits behind (unit). Without a target truck: the
    // origin, the identity and the zero heading.
    virtual Corvane::Math::Vector3 GetTargetPosition() const;
    virtual Corvane::Math::Quaternion GetTargetRotation() const;
    virtual Corvane::Math::Vector3 GetUpVector() const;
    virtual Corvane::Math::Vector3 GetHeading() const;

    const CameraSpring& GetPitchSpring() const { return m_oPitchSpring; }
    const CameraSpring& GetYawSpring() const { return m_oYawSpring; }
    const CameraSpring& GetDistanceSpring() const { return m_oDistanceSpring; }
    int GetCountdownPhase() const { return m_iCountdownPhase; }
    float GetCountdownProgress() const { return m_fCountdownProgress; }

protected:
    // The physics actor that moves the truck: actor 0 of its vehicle physics' rigid body; null without one.
    static const Corvane::Physics::Actor* GetBody(const RcVehicle& oVehicle);
    // The race whose intro and countdown the shots follow; null outside a race.
    static const RcRace* GetCurrentRace();
    // The point the camera looks at: the followed point plus the truck's camera target offset turned with
    // the body; the origin without a target truck.
    Corvane::Math::Vector3 GetTargetLookAt() const;
    // The eye at the springs' values around the look-at point.
    void PlaceEyeFromSprings();
    // The intro fly-in and the countdown shots, when a race is in one of those states.
    void ShowRaceShot(const RcVehicle& oTarget);

    RcSpringCamera* m_pSpringCamera; // the tuning; not owned
    CameraSpring m_oPitchSpring;     // working copies, taken from the spring camera at every Enter
    CameraSpring m_oYawSpring;
    CameraSpring m_oDistanceSpring;
    bool m_bIntroShotEnabled = true;      // the fly-in during the race intro
    bool m_bCountdownShotsEnabled = true; // the three shots of the countdown
    float m_fIntroEyeHeight = 3.0f;       // m above the truck of the intro fly-in's eye
    float m_fCountdownProgress = 0.0f;    // grows during a countdown shot, from 0 at each new shot
    int m_iCountdownPhase = 0;            // the countdown shot shown: 0, 1 or 2
    std::array<CountdownShot, 3> m_aCountdownShots;

private:
    // The obstacle test: the distance the spring rests at, shortened by a wall between the look-at point
    // and the eye.
    float GetFreeDistance(const RcVehicle& oTarget) const;
    void MeasureAndStep(float fStep);
};
