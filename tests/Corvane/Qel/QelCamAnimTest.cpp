// The timed camera animation: it plays for its duration of game time, shows its shot on camera 0 while it
// plays, and ends by itself with its callback, once; a stop ends it without the callback.

#include "Corvane/Qel/QelCamAnim.h"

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

class QelCamAnimTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        QelGameEngine::CreateCameras();
        GameServices::Actor* pActor = m_oLevel.CreateActor("IntroCam", nullptr);
        pActor->SetPos(Math::Vector3(3.0f, -20.0f, 6.0f));
        m_pAnimation = static_cast<QelCamAnim*>(
            pActor->AddComponent(std::make_unique<QelCamAnim>(*pActor, GameServices::CreationDesc())));
        Core::Testing::SetProperty(*m_pAnimation, "Duration", 0.5f);
        m_oLevel.PostObjectInit(QelGameContext::GetInstance());
        m_oLevel.StartActors();
    }
    void TearDown() override
    {
        m_oLevel.StopActors();
        QelGameEngine::DestroyCameras();
        EngineFixture::TearDown();
    }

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
    EXPECT_EQ(QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetMatrix().GetTranslation(),
              Math::Vector3(3.0f, -20.0f, 6.0f));
    RunFrames(4);
    EXPECT_TRUE(m_pAnimation->IsPlaying());
    EXPECT_EQ(sLog, "");
    RunFrames(1);
    EXPECT_FALSE(m_pAnimation->IsPlaying());
    EXPECT_EQ(sLog, "end");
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
    m_pAnimation->StopAnim();
    RunFrames(5);
    EXPECT_FALSE(m_pAnimation->IsPlaying());
    EXPECT_EQ(sLog, "");
    m_pAnimation->Play();
    RunFrames(3);
    m_pAnimation->Play();
    EXPECT_FLOAT_EQ(m_pAnimation->GetPlayedTime(), 0.0f);
    RunFrames(5);
    EXPECT_EQ(sLog, "end");
}

} // namespace
