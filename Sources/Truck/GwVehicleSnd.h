#pragma once
// The truck's sounds: the vehicle sounds with the truck's engine model, boost, horn, truck collisions,
// plastic hits, metal scrapes and tyre sounds (Manage and collision slots). On the truck actor, beside its
// truck gearbox and sound bank. Each index is an entry of the truck's sound bank (-1: no sound), each gain
// that sound's volume. The engine follows the game's sound project: its cues while one is loaded, two
// crossfaded bank loops otherwise.

#include "Common/Racing/Sound/RcVehicleSnd.h"

#include <array>
#include <cstdint>

class GwArcadeGearBox;

class GwVehicleSnd : public RcVehicleSnd
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwVehicleSnd, RcVehicleSnd);

public:
    static constexpr int s_iTyreCount = 4;
    static constexpr int s_iVariantCount = 3;
    // The truck collision classes, by closing speed.
    enum CollisionClass
    {
        E_COLLISION_LOW,    // below 5 m/s
        E_COLLISION_MEDIUM, // below 20 m/s
        E_COLLISION_HIGH,
        E_COLLISION_CLASS_COUNT
    };

    GwVehicleSnd(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The truck's engine constants and cues, the vehicle sound's set-up, then the truck sounds' events.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // The vehicle sound's start, then the truck gearbox.
    int Start(Corvane::Game::GameContext& oContext) override;
    // The plastic-hit cooldown, the vehicle sounds, then the metal scrape.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The vehicle sounds and every truck loop stop (boost, scrape, horn, engine layers, flat tyres).
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Truck collisions by closing speed, plastic hits, and the scrape loop of a lasting contact.
    int OnCollisionGameplay(const Corvane::Physics::ContactReport& oContact) override;
    void UpdateEngine() override;

    // The scrape follows the truck while its contact lasts, and stops 0.1 s after its last report.
    virtual void UpdateFriction();
    // Each wheel's burst sound when its burst flag rises, and its flat-tyre loop while it rolls forward.
    virtual void UpdateTyres();

    // A new start-boost one-shot, without position.
    void PlayStartBoost();
    void StopBoost();
    // Makes the event's instance in hInstance when it has none that exists (at pPosition, or without
    // position), resumes it when it is stopped.
    void PlayTruckSound(std::uint32_t uEventId, bool bLoop, float fGain,
                        const Corvane::Math::Vector3* pPosition, Corvane::Audio::SoundHandle& hInstance);
    // Stops the instance when it plays; the handle stays.
    void StopTruckSound(Corvane::Audio::SoundHandle& hInstance);
    // Cosine-interpolated value noise of the engine clock: -1 to 1, a new cell every 65536 units.
    static float EngineNoise(std::int32_t iClock);

    int m_iStartBoostIndex = -1;
    float m_fStartBoostGain = 0.0f;
    int m_iBoostIndex = -1;
    float m_fBoostGain = 0.0f;
    int m_iPlasticCollisionIndex = -1;
    float m_fPlasticCollisionGain = 0.0f;
    int m_iTruckFrictionMetalIndex = -1;
    float m_fTruckFrictionMetalGain = 0.0f;
    Corvane::vector<int> m_vTruckCollisionsLowIndex;
    float m_fTruckCollisionsLowGain = 0.0f;
    Corvane::vector<int> m_vTruckCollisionsMediumIndex;
    float m_fTruckCollisionsMediumGain = 0.0f;
    Corvane::vector<int> m_vTruckCollisionsHighIndex;
    float m_fTruckCollisionsHighGain = 0.0f;
    int m_iTruckHornIndex = -1;
    float m_fTruckHornGain = 0.0f;
    int m_iEngineBrokenIndex = -1;
    float m_fEngineBrokenGain = 0.0f;
    int m_iEngineSecondSoundIndex = -1;
    float m_fEngineSecondSoundGain = 0.0f;
    int m_iTireBurstSoundIndex = -1;
    float m_fTireBurstSoundGain = 0.0f;
    int m_iTireFlatSoundIndex = -1;
    float m_fTireFlatSoundGain = 0.0f;

    // The events of the truck sounds; SoundSlot::s_uNoEvent plays nothing.
    std::uint32_t m_uStartBoostEvent = SoundSlot::s_uNoEvent;
    std::uint32_t m_uBoostEvent = SoundSlot::s_uNoEvent;
    std::uint32_t m_uPlasticCollisionEvent = SoundSlot::s_uNoEvent;
    std::uint32_t m_uFrictionMetalEvent = SoundSlot::s_uNoEvent;
    std::uint32_t m_uHornEvent = SoundSlot::s_uNoEvent;
    std::uint32_t m_uEngineBrokenEvent = SoundSlot::s_uNoEvent;
    std::uint32_t m_uEngineSecondEvent = SoundSlot::s_uNoEvent;
    std::uint32_t m_uTireBurstEvent = SoundSlot::s_uNoEvent;
    std::uint32_t m_uTireFlatEvent = SoundSlot::s_uNoEvent;
    // The variants of each collision class, from the first three entries of its index list.
    std::array<std::array<std::uint32_t, s_iVariantCount>, E_COLLISION_CLASS_COUNT> m_auCollisionEvents;

    Corvane::Audio::SoundHandle m_hStartBoost;
    Corvane::Audio::SoundHandle m_hBoost; // played by the player controller
    Corvane::Audio::SoundHandle m_hFriction;
    Corvane::Audio::SoundHandle m_hHorn; // played by the truck
    Corvane::Audio::SoundHandle m_hEngineBroken;
    Corvane::Audio::SoundHandle m_hEngineSecond;
    std::array<Corvane::Audio::SoundHandle, s_iTyreCount> m_ahFlatTyre;

    std::uint32_t m_uFrictionPair = 0; // the contact that drives the scrape; 0 none
    float m_fFrictionTimeout = -1.0f;  // s before an unrefreshed scrape stops
    float m_fPlasticCooldown = 0.0f;   // s before the next plastic hit may sound
    GwArcadeGearBox* m_pArcadeGearBox = nullptr;
    int m_iLastGear = 0;            // the gear of the previous frame
    int m_iShiftState = 0;          // 1 after an up-shift, -1 after a down-shift, 0 none
    std::int32_t m_iNoiseClock = 0; // the engine noise's clock: 500000 units per second of frame time
    std::array<bool, s_iTyreCount> m_abTyreSeen{};  // each wheel's burst flag as UpdateTyres last saw it
    std::array<bool, s_iTyreCount> m_abTyreBurst{}; // each wheel's burst flag, in the physics' wheel order

private:
    void ResolveTruckEvents();
    void UpdateEventEngine(float fDt);
    void UpdateSampleEngine();
    // Event mode: the shift cue of a one-gear change above gear 0; the shift (1 up, -1 down, 0 none).
    int DetectShift();
    // The shift's dip of the load, lasting until the load has followed the shift.
    void ApplyShiftDip(int iShift, float fDt);
    // Sample mode: the gear-shift sound of a one-gear change above gear 0.
    void SoundShift();
    // The sample layers: the first (slot 0) and the second, by the speed ratio to the top speed without
    // boost.
    void UpdateEngineLayers(float fSpeed, float fRatio);
    // The first layer resumed or made when it does not play (the broken loop stopping for it); whether it
    // has an instance.
    bool StartFirstLayer();
    void StartFriction(std::uint32_t uPair);
    // A later report of the scraping contact: its end stops the scrape, its continuing holds it.
    void FollowFrictionContact(const Corvane::Physics::ContactReport& oContact);
    std::uint32_t DrawCollisionEvent(float fSpeed, float& fGain) const;
};
