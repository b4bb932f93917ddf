#pragma once
// The game's truck: the vehicle component with the truck's model, breakable body parts, cab, boost gauge,
// lights, paint and a body that sways in turns (Manage and PostUpdate slots). On each truck actor, beside
// its mesh, rigid body, GwArcadeGearBox, controllers (GwPlayerController, RcVirtualController,
// RcNetworkController) and truck sound; the race manager clones it from a template and sets its racer.

#include "Common/Racing/Helpers/SmoothedValue.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/ComponentWeakLink.h"
#include "Corvane/Graphics/LensFlareInstance.h"
#include "Corvane/Graphics/Light.h"
#include "Corvane/Graphics/MaterialDefinition.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector4.h"
#include "Sources/Truck/TruckEffects.h"
#include "Sources/Truck/TruckLights.h"
#include "Sources/Truck/TruckTypeEnum.h"
#include "Sources/TruckBody/TruckBodyPart.h"
#include "Sources/TruckBody/TruckCabPart.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class GwArcadeGearBox;
class GwPlayerController;
class RcVirtualController;
struct TruckPaint;

namespace Corvane::Physics
{
struct ContactReport;
}

class GwVehicle : public RcVehicle, private Corvane::Graphics::MaterialDefinition::VectorSource
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwVehicle, RcVehicle);

public:
    static constexpr int s_iMaxBodyParts = 40;
    static constexpr std::uint8_t s_uNoRacer = 0xFF;

    GwVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    ~GwVehicle() override;

    // The vehicle's own, then the lights, the private paint materials and the initial pose.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // The vehicle's start, then the gearbox, the player controller, the body parts and the cab, a repair
    // and a full boost gauge: 0, or 0x10000 when any of them is missing or refused.
    int Start(Corvane::Game::GameContext& oContext) override;
    // The vehicle's frame, the body parts, the developer displays and the body sway; nothing in the editor.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The physics debug view's flag of the body and of every loose part.
    int PostUpdate(Corvane::Game::GameContext& oContext) override;
    // Told by one of this truck's parts when its state changed: whether it is loose now. A part that is
    // not this truck's changes nothing.
    void NotePartState(const TruckBodyPart& oPart, bool bLoose);
    // The body's contacts, handed to the effects.
    int OnCollisionGameplay(const Corvane::Physics::ContactReport& oReport) override;
    // The parts let go of their boxes and joints before the box they hang on goes.
    int Stop(Corvane::Game::GameContext& oContext) override;

    void SetVisible(bool bVisible) override;
    void SetGhost(bool bGhost) override;
    // The pad as every vehicle binds it; the keyboard keys of the race manager's active key bindings (its
    // defaults without a race manager), which the options screen changes.
    void BindInputEvents() override;
    // Every part back on and clean, the engine's full life, a clean cab and the headlights on again.
    void Repair() override;
    void Horn() override;
    void Reset() override;
    void SetFinished(bool bFinished) override;
    // A local player's truck boosts while its player's boost runs, any other while its computer driver asks.
    bool IsBoosting() const override;
    float GetBoostAcceleration() const override { return m_fBoostAcceleration; }
    float GetBoostRemaining() const override { return m_fBoostTime; }
    float GetBoostCapacity() const override { return m_fBoostMaxTime; }
    void SetBoostRemaining(float fSeconds) override { m_fBoostTime = fSeconds; }
    // World space: the body's position; the zero vector without a body.
    Corvane::Math::Vector3 GetReferencePosition() const override;
    // Also credits the player who drove the culprit: eliminations, destroyed trucks and their achievements.
    void SetEngineDown(RcVehicle* pCause) override;
    bool HasPartThatCanDegrade() const override;

    // Paints the private materials; nothing for a paint without its mask, its three colours or a preset.
    virtual void ApplyPaint(const TruckPaint* pPaint,
                            const Corvane::Graphics::TextureManager::TextureHolder& xReflectionMap);
    // A live engine in third gear or higher.
    virtual bool CanBoost() const;
    // The model root's roll in a turn, eased, from the centripetal force on the body.
    virtual void UpdateBodySway();

    // Every private paint material reflects that map; a null map changes nothing.
    static void SetReflectionMap(GwVehicle* pVehicle,
                                 const Corvane::Graphics::TextureManager::TextureHolder& xReflectionMap);
    // The running effects end and the rear flares go out.
    static void StopEffects(GwVehicle* pVehicle);

    // The effects' sparks of one contact report (see TruckEffects).
    void UpdateCollisionSparks(const Corvane::Math::Matrix34* pInverseWorld,
                               const Corvane::Physics::ContactReport& oReport, const float* pClosingSpeed);

    Corvane::Core::GenericStringEnum m_eTruckType = TruckTypeEnum(TruckTypeEnum::COE_1);
    float m_fBoostAcceleration = 2.0f; // factor on the gearbox's acceleration while boosting
    std::array<TruckBodyPart, s_iMaxBodyParts> m_aBodyParts;
    std::uint32_t m_uBodyPartCount = 0;
    // Bit i: part i may be loose (Physic or Out), the only states the frame's passes over the parts act
    // on; the parts keep it as their state changes. A bit set for a part that is not loose costs a look.
    std::uint64_t m_uLooseParts = ~std::uint64_t{0};
    GwArcadeGearBox* m_pGearBox = nullptr;
    GwPlayerController* m_pPlayerController = nullptr;
    // The computer driver's controller the boost is read from, held weakly: the gearbox asks several times
    // a frame, and the actor is searched again only once the controller is gone or no longer on it.
    mutable Corvane::Core::StrongPtr<Corvane::GameServices::ComponentWeakLink> m_pComputerLink;
    std::uint8_t m_uRacerIndex = s_uNoRacer; // the race manager's racer, written when it spawns the truck
    // The last collision, written by the collision handling and drawn by the "Draw Impacts" display.
    Corvane::Math::Vector4 m_vLastImpactLocal; // truck space
    Corvane::Math::Vector3 m_vLastImpactWorld;
    bool m_bLastImpactValid = false;
    float m_fLastImpactForce = 0.0f;
    float m_fMaxImpactForce = 0.0f;
    float m_fDamageFactor = 40.0f;
    float m_fBoostMaxTime = 4.5f;  // s: a full boost gauge
    float m_fBoostTime = 0.0f;     // s of boost left
    float m_fBoostCooldown = 0.0f; // s before a boost may start again
    float m_fBoostGain = 1.0f;     // factor on the gauge's refill, from the upgrades
    TruckCabPart m_xCab;
    // The body's roll in radians, in x; written by UpdateBodySway.
    SmoothedValue m_xBodySway;
    std::array<std::unique_ptr<Corvane::Graphics::LensFlareInstance>, TruckLights::s_iSideCount>
        m_apRearFlares;
    float m_fReflectionAngle = 0.0f; // radians: how far the reflection has scrolled
    std::list<Corvane::Graphics::Material*> m_lReflectionMaterials; // the truck's private paint materials
    // The reflection scroll's vectors, shared by every paint material; worked out when read, from the
    // world matrix and the angle of the last scroll.
    std::shared_ptr<Corvane::Graphics::MaterialDefinition> m_pReflectionScroll =
        std::make_shared<Corvane::Graphics::MaterialDefinition>();
    Corvane::Math::Matrix34 m_mScrollWorld;
    float m_fScrollAngle = 0.0f;
    Corvane::Math::Matrix34 m_mInitialPose; // world: the actor as the level set it up
    std::array<std::unique_ptr<Corvane::Graphics::Light>, TruckLights::s_iSideCount> m_apStopLights;
    std::array<std::unique_ptr<Corvane::Graphics::Light>, TruckLights::s_iSideCount> m_apHeadLights;
    // The damage of the body's contacts, their sparks and the truck's smoke.
    TruckEffects m_xEffects;

    // The per-frame effects of a visible truck, from its Manage: smoke, sparks and the lights' look.
    virtual void UpdateEffects();

private:
    // The actor's computer driver's controller, if any.
    const RcVirtualController* FindComputerController() const;
    // The truck's own steps of Start, after the vehicle's.
    int StartTruck();
    void SetupRenderSettings();
    void DrawDebugDisplays();

    // Calls oAct on each part that may be loose, in part order; the mask is read again after each, as a
    // part's step may change the state of a later one.
    template <class Act> void ForEachLoosePart(Act&& oAct);
    // The truck's own steps of UpdateEffects, after the effects'.
    void ScrollReflection(float fFrameTime);
    // The scroll's turn as the last scroll left it, on the shared vectors.
    void WriteVectors(Corvane::Graphics::MaterialDefinition& oDefinition) override;
};
