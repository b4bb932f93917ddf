/*
 * Carries a knockable prop from load through play to restart. PostObjectInit captures the placed
 * pose and looks up the rigid body and sound; Start relies on them to reset the prop and rebuild
 * its flare list, so it has to come later. OnCollisionGameplay measures a knock once and uses that
 * speed twice: as a volume in PlayCollisionSound, and to arm the timer that Manage counts down
 * before it switches the flares off. The constructor and destructor maintain a shared list through
 * which other code can walk the existing elements.
 */
#include "Common/Racing/Race/RcRigidbodyElement.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/GameServices/LensFlare.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

constexpr float LIGHTS_OUT_DELAY = 2.0f;  // s after a hard knock
constexpr float HARD_KNOCK_SPEED = 0.2f;  // m/s along the contact normal, above which the lights go out
constexpr float KNOCK_GAIN_SPEED = 10.0f; // m/s of a knock at the full collision gain ...
constexpr float KNOCK_GAIN_MIN = 0.25f;   // ... kept between a quarter
constexpr float KNOCK_GAIN_MAX = 0.5f;    // and a half of it

// A function-local static is built on the first call, so the list is ready for the first
// constructor whatever the order of static initialisation.
std::vector<RcRigidbodyElement*>& Elements()
{
    static std::vector<RcRigidbodyElement*> s_vElements;
    return s_vElements;
}

// A missing body or physics actor counts as standing still, so GetKnockImpact can subtract the
// result without a test.
Math::Vector3 BodyVelocity(const GameServices::RigidBody* pBody)
{
    const Physics::Actor* pActor = pBody ? pBody->GetPhysicActor(0) : nullptr;
    return pActor ? pActor->GetLinearVelocity() : Math::Vector3();
}

} // namespace

RcRigidbodyElement::RcRigidbodyElement(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    Elements().push_back(this);
}

RcRigidbodyElement::~RcRigidbodyElement()
{
    auto& vElements = Elements();
    // Keeps the remaining elements in creation order. The vector changes here and in the
    // constructor, so a loop over GetElements must not create or destroy elements on its way.
    vElements.erase(std::remove(vElements.begin(), vElements.end(), this), vElements.end());
}

void RcRigidbodyElement::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(
        new Core::FieldMember<float>("Collision sound gain", &RcRigidbodyElement::m_fCollisionSoundGain));
    pMap->Add(new Core::FieldMember<float>("Sound min distance", &RcRigidbodyElement::m_fSoundMinDistance));
    pMap->Add(new Core::FieldMember<float>("Sound max distance", &RcRigidbodyElement::m_fSoundMaxDistance));
}

const std::vector<RcRigidbodyElement*>& RcRigidbodyElement::GetElements()
{
    return Elements();
}

int RcRigidbodyElement::PostObjectInit(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    const GameServices::Actor& oActor = GetOwner();
    m_oInitialTransform = oActor.GetWorldMatrix();
    m_pRigidBody = oActor.GetComponent<GameServices::RigidBody>();
    // Without a bank the index keeps its default of -1, which OnCollisionGameplay takes as no
    // sound to play.
    if (const GameServices::BankSound* pBank = oActor.GetComponent<GameServices::BankSound>())
    {
        m_iCollisionSound = pBank->GetResource(0);
    }
    return 0;
}

int RcRigidbodyElement::Start(Game::GameContext& /*oContext*/)
{
    GameServices::Actor& oActor = GetOwner();
    oActor.SetWorldPos(m_oInitialTransform.GetTranslation());
    oActor.SetWorldQuaternion(m_oInitialTransform.GetQuaternion());
    // Start runs again on a restart; without the clear the same flares would be listed twice.
    m_vLensFlares.clear();
    for (const auto& pChild : oActor.GetChildren())
    {
        if (GameServices::LensFlare* pFlare = pChild->GetComponent<GameServices::LensFlare>())
        {
            pFlare->EnableLensFlare(true);
            m_vLensFlares.push_back(pFlare);
        }
    }
    m_fLightsOutTimer = -1.0f;
    if (Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr)
    {
        // Has to follow the move of the actor, whose world matrix it reads; done earlier, it would
        // put the body back where the prop had been knocked to.
        pBody->ResetPose(oActor.GetWorldMatrix());
    }
    m_pAudioDriver = Audio::AudioDriver::GetInstance();
    return 0;
}

int RcRigidbodyElement::Manage(Game::GameContext& oContext)
{
    // The first flare stands for the whole list, since Start and the loop below switch them
    // together. The empty test must come before front(), which is undefined on an empty vector.
    if (m_fLightsOutTimer <= 0.0f || m_vLensFlares.empty() || !m_vLensFlares.front()->IsEnabled())
    {
        return 0;
    }
    // With frames of 0.75 s the two seconds run down to 1.25, 0.5 and -0.25, so the third call
    // turns the flares off.
    m_fLightsOutTimer -= oContext.GetFrameTime();
    if (m_fLightsOutTimer <= 0.0f)
    {
        for (GameServices::LensFlare* pFlare : m_vLensFlares)
        {
            pFlare->EnableLensFlare(false);
        }
    }
    return 0;
}

// A knock already counting down does not start the countdown again. A report without a contact point (a
// contact that ended) is no knock.
int RcRigidbodyElement::OnCollisionGameplay(const Physics::ContactReport& oContact)
{
    // GetKnockImpact dereferences the other actor, so this test has to come first.
    if (!oContact.m_pOtherActor || oContact.m_vNormal == Math::Vector3())
    {
        return 0;
    }
    bool bByVehicle = false;
    const float fImpact = GetKnockImpact(oContact, bByVehicle);
    // Only the sound needs a vehicle: a prop that tumbles into something else stays silent but can
    // still lose its lights.
    if (bByVehicle && m_iCollisionSound >= 0)
    {
        PlayCollisionSound(oContact, fImpact);
    }
    if (fImpact > HARD_KNOCK_SPEED && m_fLightsOutTimer < 0.0f && !m_vLensFlares.empty())
    {
        m_fLightsOutTimer = LIGHTS_OUT_DELAY;
    }
    return 0;
}

// m/s along the contact normal: the prop's own speed, or its speed relative to the vehicle that knocked it.
float RcRigidbodyElement::GetKnockImpact(const Physics::ContactReport& oContact, bool& bByVehicle) const
{
    Math::Vector3 vVelocity = BodyVelocity(m_pRigidBody);
    const RcVehicle* pVehicle = oContact.m_pOtherActor->GetComponent<RcVehicle>();
    bByVehicle = pVehicle != nullptr;
    if (pVehicle)
    {
        vVelocity -= BodyVelocity(pVehicle->m_pRigidBody);
    }
    // With the prop at 1 m/s and the vehicle at 6 m/s along the normal, 1 - 6 = -5 is returned as
    // 5; the absolute value makes the normal's direction irrelevant.
    return std::fabs(vVelocity.Dot(oContact.m_vNormal));
}

void RcRigidbodyElement::PlayCollisionSound(const Physics::ContactReport& oContact, float fImpact)
{
    if (!m_pAudioDriver)
    {
        return;
    }
    // The handle is overwritten below, after which the earlier sound could no longer be stopped
    // from here.
    if (m_pAudioDriver->IsEventPlaying(m_hLastCollisionSound))
    {
        m_pAudioDriver->StopEvent(m_hLastCollisionSound, Audio::AudioDriver::s_iStopImmediate);
    }
    Audio::AudioDriver::EventSettings oSettings;
    // A 1 m/s knock gives 0.1, raised to 0.25 of the gain; 4 m/s gives 0.4; 8 m/s gives 0.8, cut
    // to 0.5.
    oSettings.m_fVolume =
        m_fCollisionSoundGain * std::clamp(fImpact / KNOCK_GAIN_SPEED, KNOCK_GAIN_MIN, KNOCK_GAIN_MAX);
    oSettings.m_fMinDistance = m_fSoundMinDistance;
    oSettings.m_fMaxDistance = m_fSoundMaxDistance;
    m_hLastCollisionSound = m_pAudioDriver->PlayEventAt(m_iCollisionSound, oContact.m_vPoint, oSettings);
}
