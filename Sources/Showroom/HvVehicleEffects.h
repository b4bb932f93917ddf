#pragma once
// What the test-drive car's driving and contacts show and make felt: smoke at the wheels when braking,
// accelerating or revving hard or after a long scrape, sand smoke, a slide's smoke trail, impact and
// scraping sparks, the pad's rumbles and the camera's shake, and the paint's moving reflection and
// time-of-day colour. Owned by its HvVehicle, which runs it from Manage and hands it the body's contacts.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HHParticleEffectInstance.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

class HvVehicle;

namespace Corvane
{
class QelTime;
}

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Physics
{
struct ContactReport;
}

class HvVehicleEffects
{
public:
    static constexpr int s_iWheelSmokes = 4;
    // A running effect, held so that one the pool lets go of on a level change can still be stopped.
    using Effect = Corvane::Core::StrongPtr<Corvane::Graphics::HHParticleEffectInstance>;

    explicit HvVehicleEffects(HvVehicle& oCar);

    // The frame's smoke, the scrape's hold running out, and the paint's reflection and colour.
    void UpdateEffects();
    // A contact of the car's body: the rumble of a graze, the sparks, and from a hard body the camera's
    // shake. 0.
    int OnCollisionGameplay(const Corvane::Physics::ContactReport& oReport);
    // The sparks of one report: an impact above 2 m/s against the other body (fSpeed), a side contact's
    // scrape started, held and ended. pInverseWorld (the car's inverse world matrix) is null for a report
    // without a point.
    void UpdateContactEffects(const Corvane::Physics::ContactReport& oReport, float fSpeed,
                              const Corvane::Math::Matrix34* pInverseWorld);
    // Every running effect ends and the scrape is forgotten.
    void Stop();

    // From the particle pool under the car's node; null while not shown. The wheel smokes are indexed as
    // the vehicle physics' wheels.
    std::array<Effect, s_iWheelSmokes> m_apWheelSmoke;
    Effect m_pSandSmoke;
    Effect m_pSlideSmoke;
    Effect m_pImpactSparks; // one burst at a time
    Effect m_pScrapeSparks; // while a side contact lasts
    // The scrape: the contact pair that started it (0 none), when (s of engine time, -1 none), where (car
    // space), and the time its sparks last without a new report of that contact (s, -1 none).
    std::uint32_t m_uScrapeBody = 0;
    float m_fScrapeStartTime = -1.0f;
    Corvane::Math::Vector3 m_vScrapePoint;
    float m_fScrapeHold = -1.0f;
    float m_fReflectionAngle = 0.0f; // radians the paint's reflection has scrolled

private:
    // Finds the level's first day clock, whose light colours the paint, at the first frame: the level's
    // clocks stay as they are while it runs, so one look spares every frame a walk over all the actors.
    void FindClock();
    void ForgetScrape();
    void UpdateWheelSmoke(float fScrapeAge);
    void UpdateSandSmoke(float fSpeed);
    void UpdateSlideSmoke(const Corvane::Math::Vector3& vVelocity);
    void ScrollReflection(float fFrameTime);
    void ColourReflection();
    void StartScrape(const Corvane::Physics::ContactReport& oReport, const Corvane::Math::Matrix34& oInverse);
    void ShakeCamera(float fSpeed) const;
    // A player's car driven by its player: its pad rumbles and its camera shakes.
    bool IsPlayerDriving() const;
    // Starts an effect of the kind under the car's node at oLocal (car space), when none runs in that slot.
    void StartEffect(Effect& pSlot, const Corvane::Math::Matrix34& oLocal, int iKind);

    HvVehicle& m_oCar;
    const Corvane::QelTime* m_pClock = nullptr; // none: the paint keeps its colours
    bool m_bClockSearched = false;
};
