#pragma once
// The truck's chase camera (mode 1, "Chase"): the spring chase camera with the truck's own frame update.
// The player may look back or out of the front of the cab; the field of view widens while the truck
// boosts; the intro and countdown shots are sized for a truck; near top speed the view shakes; the view
// leans with the line of the wheels, and holds still while the truck is at rest. Owned by the game's
// camera-mode manager; entered, stepped and updated as the spring chase camera is.

#include "Common/Racing/Camera/RcSpringCameraMode.h"
#include "Corvane/Math/Matrix34.h"

class GwPlayerController;
class GwSpringCamera;
class GwVehicle;

class GwChaseCameraMode : public RcSpringCameraMode
{
public:
    // The fields of view the camera moves between, degrees: the bound it narrows to and the one it widens to
    // while boosting.
    struct FovRange
    {
        float m_fNormal;
        float m_fBoosted;
    };

    // The fields of view come from the spring camera's actor's truck tuning when it has one.
    GwChaseCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                      RcSpringCamera* pSpringCamera);

    int Update(Corvane::QelCamera& oCamera) override;

    GwSpringCamera* GetTruckSpringCamera() const { return m_pTruckSpringCamera; }
    // Seconds to the next shake while the truck runs near its top speed.
    float GetShakeTimer() const { return m_fShakeTimer; }

private:
    void UpdateTruckView(Corvane::QelCamera& oCamera, const GwVehicle& oTruck);
    // The player's look-back or front view from the truck's camera offsets, with that view's fields of view;
    // false, and the range untouched, while neither is on.
    bool ShowSpecialView(const GwPlayerController& oController, const GwVehicle& oTruck, FovRange& oRange);
    // Toward the boosted bound at the change rate while boosting, back to the normal bound at the restore
    // rate otherwise.
    void MoveFov(const GwVehicle& oTruck, const FovRange& oRange, float fFrameTime);
    void RunSpeedShake(Corvane::QelCamera& oCamera, const GwVehicle& oTruck, float fFrameTime);
    // The view turned from the line of the wheels toward the body's forward axis, the more the slower the
    // truck goes; held still at rest.
    void Tilt(const GwVehicle& oTruck, const Corvane::Physics::Actor& oBody);
    void HoldAtRest(const Corvane::Physics::Actor& oBody);

    GwSpringCamera* m_pTruckSpringCamera; // not owned; null when the spring camera has no truck tuning
    float m_fShakeTimer = 0.0f;
    Corvane::Math::Matrix34 m_oSavedMatrix; // the camera matrix of the last frame in motion
    bool m_bMatrixSaved = false;            // a frame in motion, or the first still one, set the saved matrix
};
