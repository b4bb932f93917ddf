#pragma once
// The engine fixture with a level of the test's own actors: the test makes its actors in m_oLevel, starts
// them (PostObjectInit, then Start, for all) and runs frames of the Manage slot at a fixed step; the actors
// stop when the test ends.

#include "Corvane/GameServices/Level.h"
#include "tests/Support/EngineFixture.h"

namespace Corvane::Core::Testing
{

class LevelFixture : public EngineFixture
{
protected:
    void TearDown() override;

    void StartLevel();
    // Frames of fStep seconds of game time: the context's frame begins, then every Manage.
    void RunFrames(int iFrames, float fStep);

    GameServices::Level m_oLevel{"DATA:/LEVELS/FIXTURE.CLM"};
};

} // namespace Corvane::Core::Testing
