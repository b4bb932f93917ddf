/*
 * Drives the fixture's own level through its start, its Manage frames and its stop.
 */
#include "tests/Support/LevelFixture.h"

#include "Corvane/Qel/QelGameContext.h"

namespace Corvane::Core::Testing
{

void LevelFixture::TearDown()
{
    // The actors stop first, while the engine that the base class takes down is still there.
    m_oLevel.StopActors();
    EngineFixture::TearDown();
}

void LevelFixture::StartLevel()
{
    m_oLevel.PostObjectInit(QelGameContext::GetInstance());
    m_oLevel.StartActors();
}

void LevelFixture::RunFrames(int iFrames, float fStep)
{
    QelGameContext& oContext = QelGameContext::GetInstance();
    for (int i = 0; i < iFrames; ++i)
    {
        oContext.BeginFrame(fStep, false);
        m_oLevel.RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, fStep);
    }
}

} // namespace Corvane::Core::Testing
