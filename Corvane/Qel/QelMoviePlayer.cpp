/*
 * Adds up frame time on each managed frame and, once the set duration is reached, calls ReturnMain
 * on the engine.
 */
#include "Corvane/Qel/QelMoviePlayer.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameEngine.h"

namespace Corvane
{

void QelMoviePlayer::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<std::string>("Movie", &QelMoviePlayer::m_sMovie));
    pMap->Add(new Core::FieldMember<float>("Duration", &QelMoviePlayer::m_fDuration));
}

int QelMoviePlayer::PostObjectInit(Game::GameContext&)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

int QelMoviePlayer::Manage(Game::GameContext& oContext)
{
    // The ended flag keeps the return to a single call although Manage may still run; in editor
    // mode no time is counted.
    if (m_bEnded || oContext.IsEditorMode())
    {
        return 0;
    }
    m_fPlayed += oContext.GetFrameTime();
    if (m_fPlayed >= m_fDuration)
    {
        m_bEnded = true;
        Game::GameEngine::GetInstance()->ReturnMain();
    }
    return 0;
}

} // namespace Corvane
