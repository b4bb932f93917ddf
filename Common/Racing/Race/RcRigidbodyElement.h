#pragma once
// A resettable dynamic prop: put back where the level placed it whenever it starts (a race restarted in
// place restarts it), with a collision sound when a vehicle knocks it and lights (the lens flares of its
// child actors) that go out two seconds after a hard knock. Owned by its actor; runs in Manage and on
// gameplay collisions. Every element is listed in GetElements while it exists.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Matrix34.h"

#include <cstdint>
#include <vector>

namespace Corvane::Audio
{
class AudioDriver;
}

namespace Corvane::GameServices
{
class LensFlare;
class RigidBody;
} // namespace Corvane::GameServices

class RcRigidbodyElement : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRigidbodyElement, Corvane::GameServices::Component);

public:
    RcRigidbodyElement(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);
    ~RcRigidbodyElement() override;

    // Keeps the placed pose, the rigid body and the bank's sound 0 as the collision sound. 0.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // The prop back at its placed pose, at rest, with its lights on. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // The lights-out countdown. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // A knock: the collision sound for a vehicle's, the lights-out countdown for a hard one. 0.
    int OnCollisionGameplay(const Corvane::Physics::ContactReport& oContact) override;

    // Every element that exists, in the order they were made.
    static const std::vector<RcRigidbodyElement*>& GetElements();

    // s, -1 while no countdown runs.
    float GetLightsOutTimer() const { return m_fLightsOutTimer; }

private:
    float GetKnockImpact(const Corvane::Physics::ContactReport& oContact, bool& bByVehicle) const;
    void PlayCollisionSound(const Corvane::Physics::ContactReport& oContact, float fImpact);

    float m_fCollisionSoundGain = 0.0f;          // gain of the collision sound at the hardest counted knock
    float m_fSoundMinDistance = 0.0f;            // metres
    float m_fSoundMaxDistance = 0.0f;            // metres
    Corvane::Math::Matrix34 m_oInitialTransform; // world: where the level placed the prop
    std::vector<Corvane::GameServices::LensFlare*> m_vLensFlares; // of the child actors
    float m_fLightsOutTimer = -1.0f;
    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr;
    int m_iCollisionSound = -1;              // the bank's event; -1 none
    std::uint32_t m_hLastCollisionSound = 0; // the sound last played; 0 none
    Corvane::Audio::AudioDriver* m_pAudioDriver = nullptr;
};
