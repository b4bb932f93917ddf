#pragma once
// The engine's one game context, shared by the frame loop and everything it runs.

#include "Corvane/Game/GameContext.h"

namespace Corvane
{

class QelGameContext : public Game::GameContext
{
public:
    static QelGameContext& GetInstance();
};

} // namespace Corvane
