#pragma once
// The showroom car driven in the test drive: a vehicle that knows which car and generation it is, boosts
// on the player's request with its gauge, blurs the player's view at speed, moves the level's time of day
// between morning, noon and evening, hands its wheel to the computer and back, and smokes, sparks and
// lights its lamps as it drives. Owned by its car actor; runs in the vehicle's frame slots (the commands,
// effects and flares in Manage, the boost in the wrong-way update, the models in PostUpdate).

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Sources/Showroom/CarType.h"
#include "Sources/Showroom/HvVehicleEffects.h"
#include "Sources/Showroom/LinkedPhysicCapsule.h"

#include <cstdint>
#include <memory>

namespace Corvane
{
class QelTime;
}

class HvCarModelAnim;

class HvVehicle : public RcVehicle
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(HvVehicle, RcVehicle);

public:
    static constexpr float s_fBoostTime = 3.0f;     // s of one boost
    static constexpr float s_fBoostCooldown = 8.0f; // s from a boost to the next one
    static constexpr float s_fBlurSpeedKmh = 120.0f;
    // Seconds of play a change of the time of day takes.
    static constexpr float s_fDayChangeTime = 1.5f;
    static constexpr float s_fCapsuleRadius = 2.0f; // m
    static constexpr float s_fCapsuleHeight = 5.4f; // m, tip to tip along the car's Y

    HvVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    ~HvVehicle() override;

    // The base's, then the two finishes' reflection textures of the race wheels.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    int Start(Corvane::Game::GameContext& oContext) override;
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The configuration applied once after each start or reset; the gear kept.
    int PostUpdate(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // The body's contacts: sparks, the pad's rumble and the camera's shake.
    int OnCollisionGameplay(const Corvane::Physics::ContactReport& oReport) override;
    // The base's, then the player's view and boost commands, the boost timers and the on-screen readout.
    int UpdateWrongWay(Corvane::Game::GameContext& oContext) override;
    // The base's, then the arrow keys in the second binding slot.
    void BindInputEvents() override;
    void Reset() override;
    // Gravity back on, then as the base.
    void Teleport(const Corvane::Math::Vector3& vPosition,
                  const Corvane::Math::Quaternion& qOrientation) override;
    void Vibrate(float, Corvane::QelGameEngine::ePadMotor, float) override {}
    bool IsBoosting() const override { return m_fBoostTime > 0.0f && m_iModelState <= 1; }
    // The drive force's multiple: 20 as a boost starts, falling to 5 as it runs out.
    float GetBoostAcceleration() const override;

    int GetCarType() const { return m_oCarType; }
    // The speed blur on the player's view, as the car's speed sets it.
    void SetSpeedBlur(bool bOn);
    void UpdateSpeedBlur();
    // Ends a camera close-up of a local player's chase view that follows this car.
    void CancelCloseUp();

    // The hours of play a change of the time of day runs: from 6, 12 or 18 to another of them (1 for any
    // other pair).
    static int GetHoursToRun(int iFrom, int iTo);

    // The model animation of one model slot, of the class the model car's CarType asks for: null without an
    // actor or without an HvVehicle on it.
    static std::unique_ptr<HvCarModelAnim> CreateModelAnim(Corvane::GameServices::Actor* pActor,
                                                           HvVehicle* pOwner, int iSlot);
    // Each model takes its slot's paint.
    void ApplyModelSetup();
    // The car drives as model iSlot's car: its wheels, five properties, physics settings, gearbox,
    // characteristics and centre of mass; nothing without that model.
    void CopyModelSettings(int iSlot);
    HvCarModelAnim* GetModelAnim(int iSlot) const { return m_apModelAnims[iSlot].get(); }
    // The model slot shown: 0 in model states 0-1, 1 in 2-3.
    int GetShownModel() const { return m_iModelState <= 1 ? 0 : 1; }

    // The configuration the car shows (both generations' paint, then the wheel set) and the two model
    // actors it takes its looks from; the race manager writes them when it spawns the car (the second
    // model actor is none for a computer car).
    int m_aiConfigChoices[3] = {};
    Corvane::GameServices::Actor* m_apModelActors[2] = {};

    bool m_bSpeedBlurOn = false;
    int m_iLastPauseCount = 0;                 // the engine's pause counter at the end of the last Manage
    Corvane::QelTime* m_pDayClock = nullptr;   // the level's clock, found by racer 0's car
    int m_iClockHour = 6;                      // the hour the clock shows or runs to: 6, 12 or 18
    int m_iModelState = 0;                     // 0-1: the car's own model shown; 2-3: the other generation's
    bool m_bSetupPending = true;               // the configuration is to be applied at the next PostUpdate
    int m_iLastGear = 0;                       // the gearbox's gear after the last PostUpdate
    bool m_bAltView = false;                   // the player's alternative chase view
    bool m_bLookBack = false;                  // the player holds the look-back view
    float m_fBoostTime = 0.0f;                 // s of boost left
    float m_fBoostCooldown = s_fBoostCooldown; // s before the next boost may start
    // The race wheels' two finishes, for the models that show them.
    Corvane::Graphics::TextureManager::TextureHolder m_xChromeBrushTexture;
    Corvane::Graphics::TextureManager::TextureHolder m_xReflectionBlurTexture;
    // The two model slots: the car's own model and, for a local player's car, the other generation's.
    std::unique_ptr<HvCarModelAnim> m_apModelAnims[2];
    LinkedPhysicCapsule m_oCapsule; // the body the close-up's ray looks for, from Start to Stop
    HvVehicleEffects m_oEffects{*this};

private:
    // Start's steps for the models: made, initialised, the second in its transformed pose, painted.
    int StartModels();
    // Event 81: the shown model starts taking itself apart, when both models exist and it is at rest.
    void RequestTransformation();
    // PostUpdate's steps for the models: the choices applied once, the transformation carried on, every
    // model updated.
    void UpdateModels(float fFrameTime);
    bool AreCommandsAllowed() const;
    // The player's commands of one Manage: music, driving hand-over, time of day.
    void ManageCommands();
    void ToggleDriving();
    void ManageTimeOfDay();
    void FindDayClock();
    // The boost asked for, when this generation may boost.
    void ManageViewAndBoostCommands();
    void ManageBoostTimers(float fFrameTime);
    void DrawReadout() const;
    bool CanBoost() const;
    // The player's view: 0, or 1 for every other player.
    int GetBlurView() const;
    std::uint8_t GetInputPlayer() const;

    Corvane::Core::GenericStringEnum m_oCarType = CarType(CarType::CT_NEW_BRISA);
};
