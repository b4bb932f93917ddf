// The engine camera with modes: modes added, entered, left and removed by name with their hooks in order,
// the frame's update into the graphics camera, modes and cameras that go first, the target kept by id, and
// the engine's two cameras, the second shown in split screen only.

#include "Corvane/Qel/QelCamera.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelCameraMode.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// A mode that writes every hook it gets into a shared log and puts itself 1 m further along X each update.
class LoggingMode : public QelCameraMode
{
public:
    LoggingMode(const char* szName, std::vector<std::string>& vLog) : QelCameraMode(szName), m_vLog(vLog) {}

    void PreEnter(QelCamera&) override { Note("PreEnter"); }
    void Enter(QelCamera& oCamera) override
    {
        Note(oCamera.GetCurrentMode() == this ? "Enter (current)" : "Enter");
    }
    void Overrided(QelCamera&, QelCameraMode& oOther) override
    {
        Note("Overrided by " + std::string(oOther.GetName().GetString()));
    }
    void PreExit(QelCamera&) override { Note("PreExit"); }
    void Exit(QelCamera& oCamera) override
    {
        Note(oCamera.GetCurrentMode() ? "Exit (still current)" : "Exit");
    }
    int Update(QelCamera&) override
    {
        m_oMatrix.SetTranslation(m_oMatrix.GetTranslation() + Math::Vector3(1.0f, 0.0f, 0.0f));
        m_fFov = 0.5f;
        m_fNear = 0.2f;
        m_fFar = 300.0f;
        return 0;
    }

private:
    void Note(const std::string& sHook)
    {
        m_vLog.push_back(std::string(GetName().GetString()) + " " + sHook);
    }

    std::vector<std::string>& m_vLog;
};

using QelCameraTest = Core::Testing::EngineFixture;

TEST_F(QelCameraTest, ModesAreEnteredLeftAndRemovedByName)
{
    std::vector<std::string> vLog;
    QelCamera oCamera;
    LoggingMode oChase("Chase", vLog);
    LoggingMode oView("View", vLog);
    oCamera.AddMode(&oChase);
    oCamera.AddMode(&oView);
    oCamera.AddMode(&oChase);
    EXPECT_EQ(oCamera.GetModes().size(), 2u) << "a mode is added once";
    EXPECT_EQ(oCamera.FindMode("View"), &oView);

    oCamera.EnterMode(&oChase);
    oCamera.EnterMode(&oView);
    oCamera.ExitMode(&oChase);
    oCamera.ExitMode(&oView);
    oCamera.EnterMode(&oChase);
    oCamera.RemoveMode("Chase");
    oCamera.RemoveMode("Nothing");
    const std::vector<std::string> vExpected = {
        "Chase PreEnter",        "Chase Enter (current)", "View PreEnter", "Chase Overrided by View",
        "View Enter (current)",  "View PreExit",          "View Exit",     "Chase PreEnter",
        "Chase Enter (current)", "Chase PreExit",         "Chase Exit"};
    EXPECT_EQ(vLog, vExpected);
    EXPECT_EQ(oCamera.GetCurrentMode(), nullptr);
    EXPECT_EQ(oCamera.FindMode("Chase"), nullptr);
    EXPECT_EQ(oCamera.GetModes().size(), 1u);
}

TEST_F(QelCameraTest, AModeThatWasNotAddedIsRefused)
{
    std::vector<std::string> vLog;
    QelCamera oCamera;
    LoggingMode oStray("Stray", vLog);
    oCamera.EnterMode(&oStray);
    oCamera.EnterMode(nullptr);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u);
    EXPECT_TRUE(vLog.empty());
    EXPECT_EQ(oCamera.GetCurrentMode(), nullptr);
}

// The current mode's results reach the graphics camera each frame; without a mode it shows what it showed.
TEST_F(QelCameraTest, TheUpdateShowsTheCurrentModesMatrixFieldOfViewAndPlanes)
{
    std::vector<std::string> vLog;
    QelCamera oCamera;
    const Math::Matrix34 oStill(Math::Quaternion(), Math::Vector3(0.0f, 0.0f, 9.0f));
    oCamera.GetGfxEngineCamera()->SetMatrix(oStill);
    oCamera.Update();
    EXPECT_EQ(oCamera.GetGfxEngineCamera()->GetMatrix().GetTranslation(), oStill.GetTranslation());

    LoggingMode oMode("Mode", vLog);
    EXPECT_FLOAT_EQ(oMode.GetFov(), 1.04719758f);
    oCamera.AddMode(&oMode);
    oCamera.EnterMode(&oMode);
    oCamera.Update();
    oCamera.Update();
    const Graphics::Camera& oGfx = *oCamera.GetGfxEngineCamera();
    EXPECT_EQ(oGfx.GetMatrix().GetTranslation(), Math::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(oGfx.GetFov(), 0.5f);
    EXPECT_FLOAT_EQ(oGfx.GetNearPlane(), 0.2f);
    EXPECT_FLOAT_EQ(oGfx.GetFarPlane(), 300.0f);
}

// A shake sways what the camera shows about the mode's eye, easing in and out within its amplitude about
// each axis, for its duration of game time; the mode's own matrix is left alone. Shakes also run out while
// the camera shows no mode.
TEST_F(QelCameraTest, AShakeSwaysTheViewAboutTheEyeForItsDuration)
{
    std::vector<std::string> vLog;
    QelCamera oCamera;
    LoggingMode oMode("Mode", vLog);
    oCamera.AddMode(&oMode);
    oCamera.EnterMode(&oMode);
    oCamera.AddSmoothShake(2.0f, 0.25f, true);
    ASSERT_EQ(oCamera.GetShakes().size(), 1u);
    EXPECT_TRUE(oCamera.GetShakes().front().m_bFlag);
    EXPECT_EQ(oCamera.GetShakes().front().m_fElapsed, 0.0f);
    const Graphics::Camera& oGfx = *oCamera.GetGfxEngineCamera();
    float fLargest = 0.0f;
    for (int iFrame = 1; iFrame <= 14; ++iFrame)
    {
        QelGameContext::GetInstance().BeginFrame(1.0f / 60.0f, false);
        oCamera.Update();
        ASSERT_EQ(oCamera.GetShakes().size(), 1u) << iFrame;
        EXPECT_EQ(oGfx.GetMatrix().GetTranslation(), oMode.GetMatrix().GetTranslation());
        const float fAngle =
            std::acos(std::fmin(1.0f, oGfx.GetMatrix().GetAxisZ().Dot(oMode.GetMatrix().GetAxisZ())));
        EXPECT_LE(fAngle, 2.0f * std::sqrt(2.0f) * Math::DEG_TO_RAD) << iFrame;
        fLargest = std::fmax(fLargest, fAngle);
    }
    EXPECT_GT(fLargest, 0.5f * Math::DEG_TO_RAD);
    EXPECT_EQ(oMode.GetMatrix().GetAxisZ(), Math::V_VECTOR3_Z) << "the mode's matrix is its own";
    oCamera.Update();
    oCamera.Update();
    EXPECT_TRUE(oCamera.GetShakes().empty());
    EXPECT_EQ(oGfx.GetMatrix().GetAxisZ(), Math::V_VECTOR3_Z);

    QelCamera oIdle;
    oIdle.AddSmoothShake(1.0f, 0.1f, false);
    for (int iFrame = 0; iFrame < 7; ++iFrame)
    {
        oIdle.Update();
    }
    EXPECT_TRUE(oIdle.GetShakes().empty());
}

// Whichever goes first, nothing is left pointing at it.
TEST_F(QelCameraTest, ModesAndCamerasMayGoInEitherOrder)
{
    std::vector<std::string> vLog;
    auto pCamera = std::make_unique<QelCamera>();
    auto pMode = std::make_unique<LoggingMode>("Mode", vLog);
    pCamera->AddMode(pMode.get());
    pCamera->EnterMode(pMode.get());
    pMode.reset();
    EXPECT_EQ(pCamera->GetCurrentMode(), nullptr);
    EXPECT_TRUE(pCamera->GetModes().empty());

    pMode = std::make_unique<LoggingMode>("Mode", vLog);
    pCamera->AddMode(pMode.get());
    pCamera.reset();
    pMode.reset();
    SUCCEED();
}

TEST_F(QelCameraTest, TheTargetIsKeptByIdAndReadsAsNoneOnceDestroyed)
{
    QelCamera oCamera;
    auto pLevel = std::make_unique<GameServices::Level>("DATA:/LEVELS/TARGET.CLM");
    GameServices::Actor* pTruck = pLevel->CreateActor("Truck", nullptr);
    oCamera.SetTarget(pTruck);
    EXPECT_EQ(oCamera.GetTarget(), pTruck);
    oCamera.SetTarget(nullptr);
    EXPECT_EQ(oCamera.GetTarget(), nullptr);
    oCamera.SetTarget(pTruck);
    pLevel.reset();
    EXPECT_EQ(oCamera.GetTarget(), nullptr);
}

// Camera 0 always shows; camera 1 only in split screen.
TEST_F(QelCameraTest, TheEngineHasTwoCamerasAndUpdatesTheSecondInSplitScreen)
{
    EXPECT_EQ(QelGameEngine::GetCamera(0), nullptr);
    QelGameEngine::CreateCameras();
    ASSERT_NE(QelGameEngine::GetCamera(0), nullptr);
    ASSERT_NE(QelGameEngine::GetCamera(1), nullptr);
    EXPECT_EQ(QelGameEngine::GetCamera(2), nullptr);
    EXPECT_EQ(QelGameEngine::GetCamera(-1), nullptr);
    std::vector<std::string> vLog;
    LoggingMode oFirst("First", vLog);
    LoggingMode oSecond("Second", vLog);
    for (auto [iCamera, pMode] : {std::pair{0, &oFirst}, std::pair{1, &oSecond}})
    {
        QelGameEngine::GetCamera(iCamera)->AddMode(pMode);
        QelGameEngine::GetCamera(iCamera)->EnterMode(pMode);
    }
    QelGameEngine::UpdateCameras(false);
    QelGameEngine::UpdateCameras(true);
    EXPECT_EQ(oFirst.GetMatrix().GetTranslation().x, 2.0f);
    EXPECT_EQ(oSecond.GetMatrix().GetTranslation().x, 1.0f);
    // The renderer's view of each camera is the eye it showed last; there are no other views.
    const Game::Renderer& oRenderer = *QelGameContext::GetInstance().GetRenderer();
    EXPECT_EQ(oRenderer.GetViewContext(0)->m_vPosition, oFirst.GetMatrix().GetTranslation());
    EXPECT_EQ(oRenderer.GetViewContext(1)->m_vPosition, oSecond.GetMatrix().GetTranslation());
    EXPECT_EQ(oRenderer.GetViewContext(2), nullptr);
    EXPECT_EQ(oRenderer.GetViewContext(-1), nullptr);
    QelGameEngine::DestroyCameras();
    EXPECT_EQ(QelGameEngine::GetCamera(0), nullptr);
}

} // namespace
