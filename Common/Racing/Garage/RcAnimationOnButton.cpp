/*
 * Plays the animations of an actor and its descendants together and runs one clock against the
 * longest of them. Being idle simply means that the clock has reached the duration: a button start
 * zeroes both, StartAnimations raises the duration, and Manage adds time until the clock catches
 * up. In one frame Manage therefore either looks at the button or advances the clock. A button
 * start also marks the garage, if there is one, as busy and hides its items until the run ends.
 */
#include "Common/Racing/Garage/RcAnimationOnButton.h"

#include "Common/Racing/Garage/RcGarageManager.h"
#include "Common/Racing/Garage/RcHUDShowroom.h"
#include "Common/Racing/Helpers/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Animation.h"
#include "Corvane/Input/InputManager.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

constexpr int EVENT_DEVICE = 4; // every local pad

void StopAnimations(GameServices::Actor& oActor)
{
    // A rate of 0 freezes an animation where it stands; the recursion reaches the whole subtree.
    if (GameServices::Animation* pAnimation = oActor.GetComponent<GameServices::Animation>())
    {
        pAnimation->SetPlaybackSpeed(0.0f);
    }
    for (const std::unique_ptr<GameServices::Actor>& pChild : oActor.GetChildren())
    {
        StopAnimations(*pChild);
    }
}

// The garage's selected item plays its camera shot: the button waits for it.
bool IsGarageItemPlaying(const RcGarageManager& oGarage)
{
    GameServices::Actor* pSelected = oGarage.GetSelectedItem();
    const RcHUDShowroom* pItem = pSelected ? pSelected->GetComponent<RcHUDShowroom>() : nullptr;
    return pItem && pItem->IsPlaying();
}

} // namespace

RcAnimationOnButton::RcAnimationOnButton(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcAnimationOnButton::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeSpeedMember(&RcAnimationOnButton::m_fSpeed));
    pMap->Add(new Core::FieldMember<bool>("Reverse", &RcAnimationOnButton::m_bReverse));
    pMap->Add(new Core::FieldMember<bool>("UseButton", &RcAnimationOnButton::m_bUseButton));
}

int RcAnimationOnButton::PostObjectInit(Game::GameContext&)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    StopAnimations(GetOwner());
    return 0;
}

int RcAnimationOnButton::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if (IsIdle())
    {
        ManageButton();
        return 0;
    }
    // The clock counts animation time, so at a rate of -2 an animation of 3 seconds is over after
    // 1.5 seconds. The absolute value keeps it rising in backward runs too.
    m_fElapsed += oContext.GetFrameTime() * std::fabs(m_fSpeed);
    RcGarageManager* pGarage = RcGarageManager::GetInstance();
    // With Reverse the HUDs come back only at the end of the backward run.
    if (m_fElapsed >= m_fDuration && pGarage && (!m_bReverse || m_fSpeed > 0.0f))
    {
        // Reached once per run, in the frame where the clock meets the duration; the next Manage
        // already finds the component idle.
        pGarage->SetBusy(false);
        pGarage->ShowHudItems(true, true, false);
    }
    return 0;
}

void RcAnimationOnButton::ManageButton()
{
    if (!m_bUseButton || !Input::InputManager::GetInstance().GetEventState(s_iButtonEvent, EVENT_DEVICE))
    {
        return;
    }
    RcGarageManager* pGarage = RcGarageManager::GetInstance();
    if (pGarage && IsGarageItemPlaying(*pGarage))
    {
        return;
    }
    // StartAnimations can only raise the duration, so a longer earlier run would still count if it
    // were not cleared here.
    m_fDuration = m_fElapsed = 0.0f;
    StartAnimations(GetOwner());
    // A tree without animations has nothing to play: the garage keeps its HUDs.
    if (m_fDuration <= 0.0f)
    {
        return;
    }
    if (m_bReverse)
    {
        // The flip follows the start and serves the next press, so during a button run the sign is
        // opposite to the direction being played. From a rate of 1, the first run goes forwards
        // with m_fSpeed at -1 and leaves the HUDs hidden; the second goes backwards with it at 1,
        // which Manage takes as the sign to show them.
        m_fSpeed = -m_fSpeed;
    }
    if (pGarage)
    {
        pGarage->SetBusy(true);
        pGarage->ShowHudItems(false, true, false);
    }
}

void RcAnimationOnButton::Play(bool bReverse)
{
    m_fDuration = m_fElapsed = 0.0f;
    m_bReverse = bReverse;
    m_fSpeed = bReverse ? -std::fabs(m_fSpeed) : std::fabs(m_fSpeed);
    StartAnimations(GetOwner());
}

void RcAnimationOnButton::StartForward()
{
    const GameServices::Animation* pOwn = GetOwner().GetComponent<GameServices::Animation>();
    // Only the clock starts late; the animations themselves begin at 0. With an own animation of
    // 10 seconds the clock starts at 9.9, so at a rate of 1 the component is idle after 0.1
    // seconds, or after 2.1 if a child's animation lasts 12.
    m_fDuration = m_fElapsed = pOwn ? 0.99f * pOwn->GetLength() : 0.0f;
    m_fSpeed = std::fabs(m_fSpeed);
    m_bReverse = false;
    StartAnimations(GetOwner());
}

void RcAnimationOnButton::StartAnimations(GameServices::Actor& oActor)
{
    if (GameServices::Animation* pAnimation = oActor.GetComponent<GameServices::Animation>())
    {
        pAnimation->SetOffsetedTime(m_fSpeed >= 0.0f ? 0.0f : pAnimation->GetLength());
        pAnimation->SetPlaybackSpeed(m_fSpeed);
        m_fDuration = std::max(m_fDuration, pAnimation->GetLength());
    }
    for (const std::unique_ptr<GameServices::Actor>& pChild : oActor.GetChildren())
    {
        StartAnimations(*pChild);
    }
}
