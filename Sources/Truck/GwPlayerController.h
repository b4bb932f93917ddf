#pragma once
// The controller of a truck that a player on this machine drives: the human controller with the truck's
// boost gauge, view toggles, screen effects (a speed blur while boosting, a fade for the wrong way and after
// a respawn) and automatic respawns (Manage slot). On the truck actor, beside its GwVehicle and truck
// sound; it declares no properties of its own.

#include "Common/Racing/Controller/RcHumanController.h"
#include "Corvane/Math/Vector4.h"

#include <list>

class GwVehicle;
class GwVehicleSnd;
class RcSkidMarks;

class GwPlayerController : public RcHumanController
{
    CV_COMPONENT_RECORD(GwPlayerController, RcHumanController);

public:
    GwPlayerController(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);

    // The controller's own, then the actor's truck sound and truck.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // 0x10000 without the truck or its sound; gathers the skid marks of the actor and its child actors.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Blocks driving while a menu or message box is open, and skips the frames of an overlay and the one
    // after it; runs the buttons, the boost, the automatic respawn and the screen effects.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The blur and the fade off.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // At the finish: the computer driver's, and a running boost ends with its blur and the fade.
    void OnVehicleEvent(const int& iType, void* pData) override;

    // The speed blur of the player's view on or off; nothing without the post process.
    void SetSpeedRadialBlur(bool bOn);
    // While boosting: the blur widens toward the screen's edges as the truck nears its top speed.
    void UpdateSpeedRadialBlur();
    // Fades the view in after 2 s the wrong way, out otherwise; shares the fade with the respawn's.
    void UpdateWrongWayFade();
    // A flash and a red fade while the truck respawns, held halfway while it is still in the respawn group.
    void UpdateRespawnFade();

    GwVehicle* m_pTruck = nullptr;
    GwVehicleSnd* m_pTruckSnd = nullptr;
    std::list<RcSkidMarks*> m_lSkidMarks;
    // The camera views the player chose, read by the chase camera: the front view, flipped by each press of
    // the view toggle (event 105), and the look-back view, on while the view hold (event 106) is held.
    bool m_bViewToggle = false;
    bool m_bViewHold = false;
    bool m_bBoosting = false;     // a boost is running
    bool m_bBoostPressed = false; // the boost button (event 108) is held
    int m_iLastPauseCount = 0;    // the engine's open overlays of the last frame
    Corvane::Math::Vector4 m_vWrongWayColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fWrongWayFade = 0.0f;         // s
    float m_fWrongWayFadeDuration = 0.5f; // s
    float m_fWrongWayGrey = 1.0f;
    bool m_bWrongWayFadeActive = false; // the wrong-way fade holds the fade post process
    Corvane::Math::Vector4 m_vRespawnColorA{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Vector4 m_vRespawnColorB{0.0f, 1.0f, 1.0f, 0.0f};
    float m_fRespawnFade = 0.0f;         // s left
    float m_fRespawnFadeDuration = 3.0f; // s
    float m_fRespawnFlash = 0.3f;        // s of flash at the fade's start
    float m_fRespawnHold = 1.5f; // s left at which the fade waits while the truck is in the respawn group
    bool m_bRespawnFadeActive = false; // the respawn fade holds the fade post process
    float m_fAirTime = 0.0f;           // s without a wheel on the ground

private:
    // View 0 for player 0, view 1 for any other player.
    int GetView() const;
    void BlockInput();
    void ReadButtons();
    void UpdateViews(bool bViewToggle, bool bViewHold);
    void UpdateBoost(bool bWasBoostPressed, float fFrameTime);
    // While no boost runs (and in the frame one ends): a hard drift refills the gauge.
    void RefillGauge(float fFrameTime);
    void UpdateAutoRespawn(float fFrameTime);
    // The start of a boost and its loop, or the loop's end.
    void SoundBoost();
    // Lets the fade go in the player's view unless bOtherHolds.
    void ReleaseFade(bool bOtherHolds);
};
