/*
 * Runs an animation as a clock: set-up takes the length from the file, Manage moves the time each
 * frame, and SetOffsetedTime keeps it in range.
 */
#include "Corvane/GameServices/Animation.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameContext.h"

#include <algorithm>

namespace Corvane::GameServices
{

void Animation::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Graphics::AnimationResource>("Animation", &Animation::m_oAnimation));
}

int Animation::PostObjectInit(Game::GameContext&)
{
    RegisterCallback(E_CALLBACK_MANAGE);
    // Cleared first, so that every way out without a readable file leaves 0.
    m_fLength = 0.0f;
    if (m_oAnimation.GetPath().IsEmpty())
    {
        return 0;
    }
    const auto& pHolder = m_oAnimation.GetResource();
    Graphics::AnimationGeneric* pFile = pHolder ? pHolder->GetResource() : nullptr;
    if (CV_TEST(pFile != nullptr && pFile->Load() == CV_OK))
    {
        m_fLength = pFile->GetLength();
    }
    return 0;
}

int Animation::Manage(Game::GameContext& oContext)
{
    if (m_bPlaying)
    {
        SetOffsetedTime(m_fTime + oContext.GetFrameTime() * m_fSpeed);
    }
    return 0;
}

void Animation::SetOffsetedTime(float fTime)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With length 2, a time of 2.05 becomes 2.
    m_fTime = std::clamp(fTime, 0.0f, std::max(m_fLength, 0.0f));
}

void Animation::SetPlaybackSpeed(float fSpeed)
{
    m_fSpeed = fSpeed;
    // Reaching an end leaves the flag set, so a reversed speed moves the time again at the next
    // Manage.
    m_bPlaying = fSpeed != 0.0f;
}

} // namespace Corvane::GameServices
