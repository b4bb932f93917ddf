// The timed camera animation: it plays for its duration of game time, shows its shot on camera 0 while it
// plays, and ends by itself with its callback, once; a stop ends it without the callback; a pause holds it;
// level scripts drive it by its actor's name.

#include "Corvane/Qel/QelCamAnim.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/RecordingCallback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Corvane;

namespace
{

// Sets up one animation of 0.5 s on an actor "IntroCam", in a started level with the engine's
// cameras in place.
class QelCamAnimTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The cameras come first, since playing shows the shot on camera 0.
        QelGameEngine::CreateCameras();
        GameServices::Actor* pActor = m_oLevel.CreateActor("IntroCam", nullptr);
        pActor->SetPos(Math::Vector3(3.0f, -20.0f, 6.0f));
        // The actor takes over the component; the fixture keeps a plain pointer that is good for
        // as long as the level holds the actor.
        m_pAnimation = static_cast<QelCamAnim*>(
            pActor->AddComponent(std::make_unique<QelCamAnim>(*pActor, GameServices::CreationDesc())));
        // Set before the level is initialised and started, as a loaded level would have it. At 0.1
        // s a frame it makes five frames.
        Core::Testing::SetProperty(*m_pAnimation, "Duration", 0.5f);
        m_oLevel.PostObjectInit(QelGameContext::GetInstance());
        m_oLevel.StartActors();
    }
    // Undoes the set-up in reverse, so the actors stop while the cameras still exist.
    void TearDown() override
    {
        m_oLevel.StopActors();
        QelGameEngine::DestroyCameras();
        EngineFixture::TearDown();
    }

    // Each frame moves the game clock on by 0.1 s and then runs the manage callbacks, where the
    // animation advances. Without BeginFrame the game time would stand still.
    void RunFrames(int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            QelGameContext::GetInstance().BeginFrame(0.1f, false);
            m_oLevel.RunSlot(GameServices::E_CALLBACK_MANAGE, QelGameContext::GetInstance(), 0.1f);
        }
    }

    GameServices::Level m_oLevel{"DATA:/LEVELS/ANIMATION.CLM"};
    QelCamAnim* m_pAnimation = nullptr;
};

TEST_F(QelCamAnimTest, ItPlaysItsDurationAndEndsWithItsCallbackOnce)
{
    std::string sLog;
    m_pAnimation->SetEndCallback(
        Core::StrongPtr<Core::CallbackBase>(new Core::Testing::RecordingCallback(sLog, "end")));
    EXPECT_FALSE(m_pAnimation->IsPlaying());
    m_pAnimation->Play();
    EXPECT_TRUE(m_pAnimation->IsPlaying());
    // Checked before any frame has run: Play itself puts the actor's position on the camera.
    EXPECT_EQ(QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetMatrix().GetTranslation(),
              Math::Vector3(3.0f, -20.0f, 6.0f));
    // Four frames are 0.4 s, just short of the duration; the fifth reaches 0.5 s and ends it.
    RunFrames(4);
    EXPECT_TRUE(m_pAnimation->IsPlaying());
    EXPECT_EQ(sLog, "");
    RunFrames(1);
    EXPECT_FALSE(m_pAnimation->IsPlaying());
    EXPECT_EQ(sLog, "end");
    // More frames after the end must not call back again.
    RunFrames(10);
    EXPECT_EQ(sLog, "end");
}

TEST_F(QelCamAnimTest, AStopEndsItWithoutTheCallbackAndAPlayStartsItAgain)
{
    std::string sLog;
    m_pAnimation->SetEndCallback(
        Core::StrongPtr<Core::CallbackBase>(new Core::Testing::RecordingCallback(sLog, "end")));
    m_pAnimation->Play();
    RunFrames(3);
    // Stopped at 0.3 s; the five frames after it would have passed the end had it gone on.
    m_pAnimation->StopAnim();
    RunFrames(5);
    EXPECT_FALSE(m_pAnimation->IsPlaying());
    EXPECT_EQ(sLog, "");
    m_pAnimation->Play();
    RunFrames(3);
    // Playing it while it plays starts it over from zero, so it takes five more frames to end. The
    // callback also outlasts the stop above, as it was set only once.
    m_pAnimation->Play();
    EXPECT_FLOAT_EQ(m_pAnimation->GetPlayedTime(), 0.0f);
    RunFrames(5);
    EXPECT_EQ(sLog, "end");
}

TEST_F(QelCamAnimTest, LevelScriptsPlayPauseAndResumeItByItsActorsName)
{
    Core::LuaScript& oLua = *Core::LuaScript::GetInstance();
    QelCamAnim::RegisterLevelFunctions(oLua.GetState());
    // The steps build on each other, two frames each: 0.2 s played, held at 0.2 by the pause, then
    // 0.4. The last names an unknown actor, which returns false and pauses nothing, so the time
    // runs on but stops at the duration of 0.5 and not 0.6.
    const struct
    {
        const char* szLine;
        bool bPlaying;
        bool bPaused;
        float fPlayedAfter; // seconds played two frames later
    } aSteps[] = {
        {"assert(QelCamAnim.Play('IntroCam'))", true, false, 0.2f},
        {"assert(QelCamAnim.Pause('IntroCam'))", true, true, 0.2f},
        {"assert(QelCamAnim.UnPause('IntroCam'))", true, false, 0.4f},
        {"assert(not QelCamAnim.Pause('NoSuchActor'))", true, false, 0.5f},
    };
    for (const auto& oStep : aSteps)
    {
        SCOPED_TRACE(oStep.szLine);
        ASSERT_EQ(oLua.DoString(oStep.szLine), 0) << oLua.GetLastError();
        // The state is read before the frames run, as the last step's frames end the animation.
        EXPECT_EQ(m_pAnimation->IsPlaying(), oStep.bPlaying);
        EXPECT_EQ(m_pAnimation->IsPaused(), oStep.bPaused);
        RunFrames(2);
        EXPECT_NEAR(m_pAnimation->GetPlayedTime(), oStep.fPlayedAfter, 1e-5f);
    }
    // A pause of an animation that does not play holds nothing.
    m_pAnimation->StopAnim();
    m_pAnimation->Pause();
    EXPECT_FALSE(m_pAnimation->IsPaused());
}

} // namespace
