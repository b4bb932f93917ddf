#pragma once
// What the truck's contacts and its driving leave behind: a hit's wear of the parts and the motor, the
// impact record, the boost a hit on a truck refills, the sparks, the scrape and the smoke. Owned by its
// GwVehicle, which hands it the body's contact reports and runs it from its Manage.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HHParticleEffectInstance.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

class GwVehicle;
class RcVehicle;

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Physics
{
struct ContactReport;
}

class TruckEffects
{
public:
    static constexpr int s_iWheelSmokes = 4;
    // A running particle effect, held so that one the pool lets go of on a level change can still stop.
    using Effect = Corvane::Core::StrongPtr<Corvane::Graphics::HHParticleEffectInstance>;

    explicit TruckEffects(GwVehicle& oTruck);

    // A contact of the truck's body: sparks, the developer log, the impact record, and from a solid body
    // the wear of the parts near it, the motor's loss, the pad's rumble and the camera's shake; a hit on
    // another truck refills the boost gauge, and one that kills the motor puts the engine down in its
    // name. 0.
    int OnCollisionGameplay(const Corvane::Physics::ContactReport& oReport);
    // The sparks of one contact report: an impact's burst, and the scrape of a side contact with its wear
    // of the paint. pInverseWorld (the inverse of the truck's world matrix) and pClosingSpeed (m/s along the
    // normal, positive closing) are null for a report without a contact point: the scrape's end, its
    // continuation and the sparks' power are then all that run.
    void UpdateCollisionSparks(const Corvane::Math::Matrix34* pInverseWorld,
                               const Corvane::Physics::ContactReport& oReport, const float* pClosingSpeed);
    // The per-frame smoke and sparks of a visible truck.
    void Update();
    // Every running effect ends.
    void Stop();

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

private:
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
    // The scrape's steps of UpdateCollisionSparks and Update.
    void StartScrape(const Corvane::Math::Matrix34& oInverse, const Corvane::Physics::ContactReport& oReport);
    void CollectScrapedParts(const Corvane::Math::Vector3& vPoint);
    void WearScrapedParts();
    void EndScrape();
    // The steps of Update.
    void UpdateWheelSmoke(float fScrapeAge);
    void UpdateSandAndDriftSmoke();
    void UpdateMotorSmoke();
    // A local player's truck as the engine's pads and cameras know it: registered, with a player index.
    bool IsLocalDriver() const;
    // Starts an effect of the kind under the truck's node at oLocal, when none runs in that slot.
    void StartEffect(Effect& pSlot, const Corvane::Math::Matrix34& oLocal, int iKind);

    GwVehicle& m_oTruck;
};
