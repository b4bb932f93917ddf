/*
 * Builds a running game with a level to drive, clones trucks from templates, steps frames and
 * reads back post process state. SetUp leaves a loaded level, a physics world and a ground plane,
 * which the other methods take for granted. Spawn is Clone followed by the actor's start;
 * RunFrames then drives the level's slots around a physics step, and the static helpers look up
 * post processes and materials through the context's renderer.
 */
#include "tests/Support/Game/TruckTemplateFixture.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Qel/QelGameContext.h"

#include <gtest/gtest.h>

using namespace Corvane;

void TruckTemplateFixture::SetUp()
{
    GameStartFixture::SetUp();
    m_pPhysics = StartLevelWorld();
    m_pGround = std::make_unique<Physics::PhysicalMaterial>("$GROUND", 0x20u);
    // Reports from starting the game are dropped here, so the check after LoadLevel sees only
    // those of the load.
    Core::DataCheck::ClearReports();
    ASSERT_EQ(m_pEngine->LoadLevel("DATA:/LEVELS/TRUCKS/TRUCKS.CLM"), 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    Physics::ActorDesc oGround;
    oGround.m_vShapes.push_back(Physics::ShapeDesc());
    oGround.m_vShapes.back().m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
    // The description takes a raw pointer, so the material lives in the fixture and not in a
    // local.
    oGround.m_pMaterial = m_pGround.get();
    Physics::PhysicsFactory::CreateActor(oGround);
}

// The level is unloaded while the physics world still exists, and the ground material goes only
// after the world whose plane was made with it.
void TruckTemplateFixture::TearDown()
{
    m_pEngine->UnloadLevel();
    m_pPhysics.reset();
    m_pGround.reset();
    GameStartFixture::TearDown();
}

GwVehicle& TruckTemplateFixture::Clone(const char* szTemplate, const char* szName,
                                       const Math::Vector3& vPosition)
{
    const GameServices::Actor* pTemplate =
        GameServices::ObjectFactory::GetActorByName(Core::StringId(szTemplate));
    EXPECT_NE(pTemplate, nullptr);
    GameServices::Actor* pClone = GameServices::ObjectFactory::GetInstance().CloneActor(
        *pTemplate, Core::StringId(szName), nullptr, true);
    EXPECT_NE(pClone, nullptr);
    pClone->SetInactive(false);
    pClone->SetWorldPos(vPosition);
    return *pClone->GetComponent<GwVehicle>();
}

GwVehicle& TruckTemplateFixture::Spawn(const char* szTemplate, const char* szName,
                                       const Math::Vector3& vPosition)
{
    GwVehicle& oTruck = Clone(szTemplate, szName, vPosition);
    // Each Spawn overwrites the stored result, so a test that starts several trucks must read it
    // between calls.
    m_iStartResult = oTruck.GetOwner().Start();
    return oTruck;
}

void TruckTemplateFixture::RunFrames(int iFrames)
{
    GameServices::Level& oLevel = *m_pEngine->GetLevel();
    Game::GameContext& oContext = QelGameContext::GetInstance();
    for (int i = 0; i < iFrames; ++i)
    {
        Input::InputManager::GetInstance().BeginFrame();
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        // The order matters: the first two slots run before the world moves, and the other four
        // run on the result of the step.
        oLevel.RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP, oContext, s_fFrame);
        m_pPhysics->Step(s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_STEP, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_MANAGE, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_UPDATE, oContext, s_fFrame);
    }
}

Graphics::PostProcessManager& TruckTemplateFixture::PostProcesses()
{
    return *QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
}

bool TruckTemplateFixture::IsEnabled(const char* szPostProcess)
{
    return PostProcesses().IsEnabled(PostProcesses().GetPostProcessIndex(szPostProcess), 0);
}

Graphics::MaterialDefinition& TruckTemplateFixture::Material(const char* szPath)
{
    return *PostProcesses().GetMaterial(Core::VirtualPath(szPath))->GetDefinition(0);
}

// The blend in each row is (3 - fLeft) / 3: with 2.9 s left it is 0.1 / 3 = 1/30, and with 1 s
// left it is 2/3.
const TruckTemplateFixture::RespawnFadeSample TruckTemplateFixture::s_aRespawnFade[3] = {
    {2.9f, 1.0f / 30.0f, 67.6667f, {0.0f, 0.0f, 0.0f, 1.0f}},
    {2.0f, 1.0f / 3.0f, 1.0f, {2.0f / 3.0f, 0.0f, 0.0f, 2.0f / 3.0f}},
    {1.0f, 2.0f / 3.0f, 1.0f, {1.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f}},
};

void TruckTemplateFixture::ExpectRespawnFade(const RespawnFadeSample& oSample)
{
    SCOPED_TRACE(oSample.fLeft);
    EXPECT_TRUE(IsEnabled("FadeToColor"));
    const Graphics::MaterialDefinition& oFade = Material("Data:/Engine/PostProcess/FadeToColor.CMA");
    EXPECT_NEAR(oFade.GetFloat("fBlend"), oSample.fBlend, 1e-3f);
    // The expected grey of the first row is rounded to 67.6667, and this tolerance is ten times
    // wider than that of the other values.
    EXPECT_NEAR(oFade.GetFloat("fGrey"), oSample.fGrey, 1e-2f);
    const Math::Vector4 vColor = oFade.GetVector("vColor");
    EXPECT_NEAR(vColor.x, oSample.vColor.x, 1e-3f);
    EXPECT_NEAR(vColor.y, oSample.vColor.y, 1e-3f);
    EXPECT_NEAR(vColor.w, oSample.vColor.w, 1e-3f);
}
