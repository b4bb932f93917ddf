#pragma once
// The engine's full-screen movie, as the intro level holds it. Headless, a movie is only its length:
// once it has played (Manage slot, game time) the engine returns to the menu level.

#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelMoviePlayer : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(QelMoviePlayer, GameServices::Component);

public:
    explicit QelMoviePlayer(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    int PostObjectInit(Game::GameContext& oContext) override;
    int Manage(Game::GameContext& oContext) override;

private:
    std::string m_sMovie;     // the movie file, kept for the record
    float m_fDuration = 3.0f; // seconds of game time the movie plays
    float m_fPlayed = 0.0f;   // seconds played so far
    bool m_bEnded = false;
};

} // namespace Corvane
