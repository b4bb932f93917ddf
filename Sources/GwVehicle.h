#pragma once
// The game's truck: the vehicle component with the truck's model, breakable body parts, cab, boost gauge,
// lights, paint and a body that sways in turns (Manage and PostUpdate slots). On each truck actor, beside
// its mesh, rigid body, GwArcadeGearBox, controllers (GwPlayerController, RcVirtualController,
// RcNetworkController) and truck sound; the race manager clones it from a template and sets its racer.

#include "Common/Racing/RcVehicle.h"
#include "Common/Racing/SmoothedValue.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HHParticleEffectInstance.h"
#include "Corvane/Graphics/LensFlareInstance.h"
#include "Corvane/Graphics/Light.h"
#include "Corvane/Graphics/MaterialDefinition.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector4.h"
#include "Sources/TruckBodyPart.h"
#include "Sources/TruckCabPart.h"
#include "Sources/TruckLights.h"
#include "Sources/TruckType.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class GwArcadeGearBox;
class GwPlayerController;
struct TruckPaint;

namespace Corvane::Physics
{
struct ContactReport;
}

class GwVehicle : public RcVehicle
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwVehicle, RcVehicle);

public:
    static constexpr int s_iMaxBodyParts = 40;
    static constexpr std::uint8_t s_uNoRacer = 0xFF;
    static constexpr int s_iWheelSmokes = 4;
    // A running particle effect, held so that one the pool lets go of on a level change can still stop.
    using Effect = Corvane::Core::StrongPtr<Corvane::Graphics::HHParticleEffectInstance>;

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
    // A contact of the truck's body: sparks, the developer log, the impact record, and from a solid body
    // the wear of the parts near it, the motor's loss, the pad's rumble and the camera's shake; a hit on
    // another truck refills the boost gauge, and one that kills the motor puts the engine down in its
    // name. 0.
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
    // World space: the body's position; the zero vector without a body.
    Corvane::Math::Vector3 GetReferencePosition() const override;
    // Also credits the player who drove the culprit: eliminations, destroyed trucks and their achievements.
    void SetEngineDown(RcVehicle* pCause) override;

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

    // The sparks of one contact report: an impact's burst, and the scrape of a side contact with its wear
    // of the paint. pInverseWorld (the inverse of the truck's world matrix) and pClosingSpeed (m/s along the
    // normal, positive closing) are null for a report without a contact point: the scrape's end, its
    // continuation and the sparks' power are then all that run.
    void UpdateCollisionSparks(const Corvane::Math::Matrix34* pInverseWorld,
                               const Corvane::Physics::ContactReport& oReport, const float* pClosingSpeed);

    Corvane::Core::GenericStringEnum m_eTruckType = TruckType(TruckType::COE_1);
    float m_fBoostAcceleration = 2.0f; // factor on the gearbox's acceleration while boosting
    std::array<TruckBodyPart, s_iMaxBodyParts> m_aBodyParts;
    std::uint32_t m_uBodyPartCount = 0;
    GwArcadeGearBox* m_pGearBox = nullptr;
    GwPlayerController* m_pPlayerController = nullptr;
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
    // The reflection scroll's vectors, set once a frame for every paint material, which share them.
    std::shared_ptr<Corvane::Graphics::MaterialDefinition> m_pReflectionScroll =
        std::make_shared<Corvane::Graphics::MaterialDefinition>();
    Corvane::Math::Matrix34 m_mInitialPose; // world: the actor as the level set it up
    std::array<std::unique_ptr<Corvane::Graphics::Light>, TruckLights::s_iSideCount> m_apStopLights;
    std::array<std::unique_ptr<Corvane::Graphics::Light>, TruckLights::s_iSideCount> m_apHeadLights;
    // The effects, from the particle pool under the truck's node; null while not shown. The wheel smokes
    // are indexed as the vehicle physics' wheels.
    std::array<Effect, s_iWheelSmokes> m_apWheelSmoke;
    Effect m_pSandSmoke;
    Effect m_pEngineSmoke;      // black: a motor at half its life or less
    Effect m_pEngineSmokeHeavy; // white: a motor at a fifth of its life or less
    Effect m_pDriftSmoke;
    Effect m_pImpactSparks; // one burst at a time
    Effect m_pScrapeSparks; // while a side contact lasts
    // The scrape: the pair of the contact that feeds it (0 none), when it began (s of engine time, -1 none),
    // where (truck space), the time left before it ends unless a contact refreshes it (s, -1 idle), the
    // parts it wears and whether one of them shares the cab's paint.
    std::uint32_t m_uScrapeContact = 0;
    float m_fScrapeStartTime = -1.0f;
    Corvane::Math::Vector3 m_vScrapePoint;
    float m_fScrapeTimeout = -1.0f;
    std::vector<std::int32_t> m_aScrapedParts;
    bool m_bScrapedCabPart = false;

    // The per-frame effects of a visible truck, from its Manage: smoke, sparks and the lights' look.
    virtual void UpdateEffects();

private:
    // The truck's own steps of Start, after the vehicle's.
    int StartTruck();
    void CreateLights();
    void PlaceStopLights();
    int BindBodyParts();
    int BindCab(Corvane::Graphics::GraphNode* pModelRoot);
    void SetupRenderSettings();
    void DrawDebugDisplays();

    // The steps of a contact report with a point, as OnCollisionGameplay takes them.
    void LogCollision(const Corvane::Physics::ContactReport& oReport,
                      const Corvane::Math::Matrix34& oInverse);
    void FlagRacerContact(const Corvane::GameServices::Actor* pOther);
    void RecordImpact(const Corvane::Physics::ContactReport& oReport, const Corvane::Math::Matrix34& oInverse,
                      float fClosingSpeed);
    float GetAngleFactor(const Corvane::Physics::ContactReport& oReport) const;
    // The hit of a solid body: wears the parts, takes the motor's life; nothing for a hit too light, not
    // a new contact, or from above or below.
    void Damage(const Corvane::Physics::ContactReport& oReport, const Corvane::Math::Matrix34& oInverse,
                float fSpeed, float fAngleFactor, const RcVehicle* pOther);
    // True when a part that can still degrade took the hit within three quarters of the radius.
    bool DamageParts(const Corvane::Math::Vector3& vPoint, float fSpeed, float fAngleFactor);
    void DamageMotor(float fSpeed, float fAngleFactor, bool bHeavy, const RcVehicle* pOther);
    void ShakeCamera(float fSpeed) const;
    void RefillBoostFromHit(float fSpeed);
    // The scrape's steps of UpdateCollisionSparks and UpdateEffects.
    void StartScrape(const Corvane::Math::Matrix34& oInverse, const Corvane::Physics::ContactReport& oReport);
    void CollectScrapedParts(const Corvane::Math::Vector3& vPoint);
    void WearScrapedParts();
    void EndScrape();
    // The steps of UpdateEffects.
    void UpdateWheelSmoke(float fScrapeAge);
    void UpdateSandAndDriftSmoke();
    void UpdateMotorSmoke();
    void UpdateLights(float fFrameTime);
    void ScrollReflection(float fFrameTime);
    // A local player's truck as the engine's pads and cameras know it: registered, with a player index.
    bool IsLocalDriver() const;
    // Starts an effect of the kind under the truck's node at oLocal, when none runs in that slot.
    void StartEffect(Effect& pSlot, const Corvane::Math::Matrix34& oLocal, int iKind);
};
