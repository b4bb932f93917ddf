// A level's forest in the physics as the game meets it: the truck templates over a ground plane, a forest
// of the sample pine (one capsule a tree) loaded by the renderer's tree manager, and trucks driven at its
// trees. A tree whose instance has no collision is driven through; a tree at the place of one without
// collision has none either.

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/ForestDescription.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Game/TruckTemplateFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr const char* s_szPine = "DATA:/TREES/PINE.CST";
constexpr int s_iSecond = 60; // frames

class ForestCollisionTest : public TruckTemplateFixture
{
protected:
    // Pines at x = 0 (with collision), x = 20 (without) and two at x = 40 (one of each), all 8 m along -Y.
    void SetUp() override
    {
        TruckTemplateFixture::SetUp();
        Graphics::ForestDescription oForest;
        oForest.m_xEntries[s_szPine].m_vInstances = {{0.0f, -8.0f, 0.0f, 1.0f, 0.0f, 1},
                                                     {20.0f, -8.0f, 0.0f, 1.0f, 0.0f, 0},
                                                     {40.0f, -8.0f, 0.0f, 1.0f, 0.0f, 0},
                                                     {40.0f, -8.0f, 0.0f, 1.0f, 0.0f, 1}};
        oForest.m_pParent = m_pEngine->GetLevel()->GetSceneRoot();
        ASSERT_EQ(Renderer().LoadForest(oForest, m_oFigures), 0);
    }

    static Game::Renderer& Renderer() { return *QelGameContext::GetInstance().GetRenderer(); }
    static Physics::Actor& Body(const GwVehicle& oTruck) { return *oTruck.m_pRigidBody->GetPhysicActor(0); }

    // A truck standing at x, facing -Y, sent at 15 m/s along -Y: its speed after each frame of a second and
    // a half (it coasts, slowing by itself), whether its body touched the forest's actor meanwhile, and
    // where it ended (m_fLastY).
    std::vector<float> DriveAt(float fX, bool& bTouched)
    {
        GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Driven", Vector3(fX, 0.0f, 1.0f));
        EXPECT_EQ(m_iStartResult, 0);
        RunFrames(10);
        Body(oTruck).SetLinearVelocity(Vector3(0.0f, -15.0f, 0.0f));
        std::vector<float> vSpeeds;
        bTouched = false;
        for (int i = 0; i < 3 * s_iSecond / 2; ++i)
        {
            RunFrames(1);
            vSpeeds.push_back(Body(oTruck).GetLinearVelocity().Length());
            for (const auto& oEvent : m_pPhysics->GetContacts().GetEvents())
            {
                bTouched = bTouched || oEvent.m_apActors[0] == Renderer().GetForestActor() ||
                           oEvent.m_apActors[1] == Renderer().GetForestActor();
            }
        }
        m_fLastY = Body(oTruck).GetGlobalPosition().y;
        return vSpeeds;
    }

    Game::Renderer::ForestFigures m_oFigures;
    float m_fLastY = 0.0f;
};

} // namespace

TEST_F(ForestCollisionTest, OnlyTheTreeWithCollisionStandsAloneInTheForestsActor)
{
    EXPECT_EQ(m_oFigures.m_uTrees, 4u);
    EXPECT_EQ(m_oFigures.m_uBaseTrees, 1u);
    EXPECT_EQ(m_oFigures.m_uCapsules, 1u) << "the two at one place have none";
    ASSERT_NE(Renderer().GetForestActor(), nullptr);
    EXPECT_FALSE(Renderer().GetForestActor()->IsDynamic());
}

TEST_F(ForestCollisionTest, ATruckDrivenHeadOnIntoATrunkStopsWithinASecond)
{
    bool bTouched = false;
    const std::vector<float> vSpeeds = DriveAt(0.0f, bTouched);
    EXPECT_TRUE(bTouched) << "its contact names the forest's actor";
    EXPECT_LT(vSpeeds[s_iSecond - 1], 2.0f) << "within a second";
    EXPECT_GT(m_fLastY, -8.0f) << "it stays before the trunk";
}

TEST_F(ForestCollisionTest, ATruckDrivesThroughTreesWithoutCollision)
{
    for (const float fX : {20.0f, 40.0f})
    {
        SCOPED_TRACE(fX);
        bool bTouched = false;
        const std::vector<float> vSpeeds = DriveAt(fX, bTouched);
        EXPECT_FALSE(bTouched);
        EXPECT_GT(vSpeeds.back(), 5.0f);
        EXPECT_LT(m_fLastY, -12.0f) << "wholly past the tree";
        m_pEngine->GetLevel()->DestroyActor(
            *GameServices::ObjectFactory::GetActorByName(Core::StringId("Driven")));
    }
}
