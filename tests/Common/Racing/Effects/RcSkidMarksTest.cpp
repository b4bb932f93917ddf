#include "Common/Racing/Effects/RcSkidMarks.h"

#include "Common/Racing/Effects/RcSkidMarksRenderer.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/RenderEntity.h"

#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Corvane;

namespace
{

constexpr float WIDTH = 0.2f;  // m, half the strip
constexpr float LENGTH = 0.5f; // m a quad
constexpr int POOL = 200;
constexpr float BRAKING_SPEED = 80.0f / 3.6f; // m/s

void AddMarks(GameServices::Actor& oWheel)
{
    auto* pMarks = static_cast<RcSkidMarks*>(
        oWheel.AddComponent(std::make_unique<RcSkidMarks>(oWheel, GameServices::CreationDesc())));
    pMarks->m_fQuadsWidth = WIDTH;
    pMarks->m_fQuadsLength = LENGTH;
    pMarks->m_iPoolSize = POOL;
}

constexpr int SMALL_POOL = 8;

void AddSmallRingMarks(GameServices::Actor& oWheel)
{
    AddMarks(oWheel);
    oWheel.GetComponent<RcSkidMarks>()->m_iPoolSize = SMALL_POOL;
}

void AddMarksWithoutSettings(GameServices::Actor& oWheel)
{
    oWheel.SetExcludedFromSettings(true);
    AddMarks(oWheel);
}

// The sample truck with pfnAddToWheel run on each of its wheel actors.
VehicleRecipe MarkedTruck(void (*pfnAddToWheel)(GameServices::Actor&))
{
    VehicleRecipe oRecipe;
    oRecipe.fnAddMore = [pfnAddToWheel](GameServices::Actor& oTruck)
    {
        for (const auto& pWheel : oTruck.GetChildren())
        {
            pfnAddToWheel(*pWheel);
        }
    };
    return oRecipe;
}

int ActiveQuads(const RcSkidMarks& oMarks)
{
    int iActive = 0;
    for (int i = 0; i < oMarks.m_nQuadCount; ++i)
    {
        iActive += oMarks.m_pQuads[i].m_bActive ? 1 : 0;
    }
    return iActive;
}

// A truck whose four wheels carry skid marks and stay on the ground; the test rolls the wheels' contact
// points forward (world -Y) at the truck's speed every frame, as a real wheel would move.
class RcSkidMarksTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        Corvane::Graphics::RenderEntity::ClearDraws();
    }
    void TearDown() override
    {
        Corvane::Graphics::RenderEntity::ClearDraws();
        VehicleWorld::TearDown();
    }

    void MakeTruck(void (*pfnAddToWheel)(GameServices::Actor&) = &AddMarks)
    {
        m_pTruck = AddVehicle("Truck", {0.0f, 0.0f, 1.0f}, MarkedTruck(pfnAddToWheel));
        ASSERT_EQ(m_iStartResult, 0);
        for (const auto& pChild : m_pTruck->GetOwner().GetChildren())
        {
            m_vWheels.push_back(pChild->GetComponent<RcPhysicWheel>());
            m_vMarks.push_back(pChild->GetComponent<RcSkidMarks>());
            m_vWheels.back()->m_vContactPoint = pChild->GetWorldPos();
        }
        ASSERT_EQ(m_vMarks.size(), 4u);
    }

    // One frame with the truck held at fSpeed and that throttle, its wheels rolled on.
    void Roll(float fSpeed, float fThrottle, int iFrames = 1)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            m_pTruck->m_fSpeed = fSpeed;
            m_pTruck->m_fThrottle = fThrottle;
            for (RcPhysicWheel* pWheel : m_vWheels)
            {
                pWheel->m_vContactPoint.y -= fSpeed * FRAME;
            }
            RunFrames(1);
            Corvane::Graphics::RenderEntity::RenderAll(++m_uFrame);
        }
    }

    std::uint32_t DrawnVertices() const
    {
        const RcSkidMarksRenderer* pRenderer = RcSkidMarks::GetRenderer();
        return pRenderer
                   ? static_cast<std::uint32_t>(pRenderer->GetGeometry().m_pVertexBuffer->GetVertexCount())
                   : 0u;
    }

    RcVehicle* m_pTruck = nullptr;
    std::vector<RcPhysicWheel*> m_vWheels;
    std::vector<RcSkidMarks*> m_vMarks;
    std::uint32_t m_uFrame = 0;
};

} // namespace

TEST_F(RcSkidMarksTest,
       HardBrakingFromEightyMarksAfterAThirdOfASecondAndTheMarksFadeInIntensityTimesTheFadeTime)
{
    MakeTruck();
    Roll(BRAKING_SPEED, -1.0f, 17);
    EXPECT_EQ(m_vMarks[0]->m_fIntensity, 0.0f); // under 0.3 s of locked brakes: not yet
    EXPECT_EQ(DrawnVertices(), 0u);
    Roll(BRAKING_SPEED, -1.0f, 2);
    EXPECT_GE(m_vMarks[0]->m_fIntensity, 0.15f);
    EXPECT_NEAR(m_vMarks[0]->m_fIntensity, 19.0f / 60.0f * 0.5f, 1e-4f);
    Roll(BRAKING_SPEED, -1.0f, 101);
    EXPECT_NEAR(m_vMarks[0]->m_fIntensity, 1.0f, 1e-5f); // after 2 s

    // Four strips; at 0.37 m a frame a quad closes every other frame, and the faint first ones (intensity
    // 0.15: gone after 0.75 s) have faded already. Six vertices a quad.
    const int iQuads = ActiveQuads(*m_vMarks[0]);
    EXPECT_GT(iQuads, 30);
    EXPECT_LE(iQuads, 52);
    EXPECT_EQ(DrawnVertices(), 4u * 6u * static_cast<std::uint32_t>(iQuads));
    ASSERT_EQ(Corvane::Graphics::RenderEntity::GetDraws().size(), 1u);
    EXPECT_EQ(Corvane::Graphics::RenderEntity::GetDraws()[0].m_sBuffer, "SkidMarks");
    EXPECT_EQ(Corvane::Graphics::RenderEntity::GetDraws()[0].m_uPrimitives, DrawnVertices() / 3);
    const SkidMarkQuad& oFirst = m_vMarks[0]->m_pQuads[0];
    EXPECT_NEAR(oFirst.m_vCorner1.x - oFirst.m_vCorner0.x, 2.0f * WIDTH, 1e-4f);
    EXPECT_NEAR(oFirst.m_fFadeRate, 0.5f / m_vMarks[0]->m_fFadeOutTime, 1e-6f);

    // Released: the last quad, of intensity 1 (alpha 0.5 on a road), is gone after 1 x 5 s, not before.
    Roll(BRAKING_SPEED, 0.0f);
    EXPECT_FALSE(m_vMarks[0]->m_bMarking);
    Roll(BRAKING_SPEED, 0.0f, 5 * 60 - 2);
    EXPECT_GT(DrawnVertices(), 0u);
    Roll(BRAKING_SPEED, 0.0f, 2);
    EXPECT_EQ(DrawnVertices(), 0u);
    EXPECT_FALSE(RcSkidMarks::GetRenderer()->IsRenderDataEnabled());
}

TEST_F(RcSkidMarksTest, ABrakingRearWheelMarksAtThreeQuartersOfItsBrakeAndLooseGroundMarksPaler)
{
    struct Case
    {
        std::uint32_t uSurface;
        float fAlphaFactor;
    };
    const Case aCases[] = {{0x1, 0.5f}, {0x2000, 0.2f}, {0x200000, 0.2f}};
    MakeTruck();
    for (const Case& oCase : aCases)
    {
        // A frame off the ground ends the strip: the next frame writes the first quad of a new one.
        for (RcPhysicWheel* pWheel : m_vWheels)
        {
            pWheel->m_fBrake = 1.0f;
            pWheel->m_uSurfaceFlags = oCase.uSurface;
            pWheel->m_bOnGround = false;
        }
        Roll(10.0f, 0.0f);
        for (RcPhysicWheel* pWheel : m_vWheels)
        {
            pWheel->m_bOnGround = true;
        }
        Roll(10.0f, 0.0f);
        for (std::size_t i = 0; i < m_vMarks.size(); ++i)
        {
            const bool bRear = static_cast<int>(m_vWheels[i]->GetAxle()) == WheelAxle::E_AXLE_REAR;
            EXPECT_FLOAT_EQ(m_vMarks[i]->m_fIntensity, bRear ? 0.75f : 0.0f) << i;
            const SkidMarkQuad& oQuad = m_vMarks[i]->m_pQuads[m_vMarks[i]->m_nCurrentQuad];
            EXPECT_EQ(oQuad.m_bActive, bRear) << i;
            if (bRear)
            {
                EXPECT_FLOAT_EQ(oQuad.m_fAlpha, oCase.fAlphaFactor * 0.75f) << oCase.uSurface;
                // alpha / fade rate = 0.75 x FadeOut Time seconds
                EXPECT_NEAR(oQuad.m_fAlpha / oQuad.m_fFadeRate, 0.75f * m_vMarks[i]->m_fFadeOutTime, 1e-4f);
            }
        }
    }
    // Off the ground nothing is laid and the strip ends.
    for (RcPhysicWheel* pWheel : m_vWheels)
    {
        pWheel->m_bOnGround = false;
    }
    Roll(10.0f, 0.0f);
    EXPECT_FALSE(m_vMarks[2]->m_bMarking);
}

// Each ring counts its active quads as it lays and fades them, also where it wraps onto quads still
// active; the frame is sized from those counts.
TEST_F(RcSkidMarksTest, AWrappingRingCountsEachActiveQuadOnceAndTheFrameDrawsThemAll)
{
    MakeTruck(&AddSmallRingMarks);
    m_vWheels[2]->m_fBrake = 1.0f; // rear left marks
    m_vWheels[3]->m_fBrake = 1.0f; // rear right marks
    for (int iFrame = 0; iFrame < 90; ++iFrame)
    {
        Roll(6.0f, 0.0f);
        std::uint32_t uQuads = 0;
        for (const RcSkidMarks* pMarks : m_vMarks)
        {
            ASSERT_EQ(pMarks->m_nActiveCount, ActiveQuads(*pMarks)) << iFrame;
            uQuads += static_cast<std::uint32_t>(ActiveQuads(*pMarks));
        }
        ASSERT_EQ(DrawnVertices(), 6u * uQuads) << iFrame;
    }
    EXPECT_EQ(ActiveQuads(*m_vMarks[2]), SMALL_POOL); // 9 m laid: the ring went round
    for (RcPhysicWheel* pWheel : m_vWheels)
    {
        pWheel->m_fBrake = 0.0f;
    }
    Roll(6.0f, 0.0f, 5 * 60);
    EXPECT_EQ(m_vMarks[2]->m_nActiveCount, 0);
    EXPECT_EQ(DrawnVertices(), 0u);
}

TEST_F(RcSkidMarksTest, TheStripIsOneQuadAfterAnotherEachStartingWhereTheLastEnded)
{
    MakeTruck();
    m_vWheels[2]->m_fBrake = 1.0f; // rear left marks at 0.75
    Roll(6.0f, 0.0f, 30);          // 3 m: six quads and the one being drawn
    const RcSkidMarks& oMarks = *m_vMarks[2];
    ASSERT_GE(oMarks.m_nCurrentQuad, 5);
    for (int i = 1; i < oMarks.m_nCurrentQuad; ++i)
    {
        const SkidMarkQuad& oPrevious = oMarks.m_pQuads[i - 1];
        const SkidMarkQuad& oQuad = oMarks.m_pQuads[i];
        const bool bReversed = oQuad.m_vUv0.y != 0.0f;
        const Math::Vector3 vStart = bReversed ? oQuad.m_vCorner3 : oQuad.m_vCorner0;
        const Math::Vector3 vPreviousEnd = bReversed ? oPrevious.m_vCorner0 : oPrevious.m_vCorner3;
        EXPECT_NEAR((vStart - vPreviousEnd).Length(), 0.0f, 1e-4f) << i;
        // A closed quad is a little longer than a quad's length, and its texture repeats once a metre.
        const float fLength = std::max(oQuad.m_vUv0.y, oQuad.m_vUv2.y);
        EXPECT_GT(fLength, LENGTH) << i;
        EXPECT_LT(fLength, LENGTH + 6.0f / 60.0f + 1e-4f) << i;
    }
}

TEST_F(RcSkidMarksTest, MarksWithoutSettingsKeepTheirPropertiesAndDeclaredOnesFollowTheirSettings)
{
    MakeTruck(&AddMarksWithoutSettings);
    for (const RcSkidMarks* pMarks : m_vMarks)
    {
        EXPECT_FALSE(pMarks->AreSettingsDeclared());
        EXPECT_FLOAT_EQ(pMarks->m_fQuadsWidth, WIDTH);
        EXPECT_FLOAT_EQ(pMarks->m_fQuadsLength, LENGTH);
        EXPECT_EQ(pMarks->m_nQuadCount, POOL);
    }
    RcVehicle* pOther = AddVehicle("Other", {10.0f, 0.0f, 1.0f}, MarkedTruck(&AddMarks));
    RcSkidMarks* pMarks = pOther->GetOwner().GetChildren()[0]->GetComponent<RcSkidMarks>();
    ASSERT_TRUE(pMarks->AreSettingsDeclared());
    EXPECT_FLOAT_EQ(pMarks->m_fQuadsWidth, WIDTH);
    m_pSettings->SetFloat("Other.Wheel_FL.RcSkidMarks.Width", 0.35f);
    EXPECT_FLOAT_EQ(pMarks->m_fQuadsWidth, 0.35f);
}

TEST_F(RcSkidMarksTest, AllMarksShareOneRendererUnderTheSceneRootUntilTheLastGoes)
{
    EXPECT_EQ(RcSkidMarks::GetRenderer(), nullptr);
    MakeTruck();
    RcSkidMarksRenderer* pRenderer = RcSkidMarks::GetRenderer();
    ASSERT_NE(pRenderer, nullptr);
    EXPECT_EQ(pRenderer->GetParent(), m_pLevel->GetSceneRoot());
    EXPECT_EQ(pRenderer->GetName(), Core::StringId("SkidMarkRenderer"));
    ASSERT_NE(pRenderer->GetMaterial(), nullptr);
    EXPECT_TRUE(pRenderer->GetMaterial()->GetBlendInfo().IsMultiplicativeAlpha());
    Roll(10.0f, 0.0f);
    EXPECT_EQ(pRenderer->GetSubmissionCount(), 0u); // rendered: the submissions are spent
    RunFrames(1);
    EXPECT_EQ(pRenderer->GetSubmissionCount(), 4u);
    m_pLevel.reset();
    EXPECT_EQ(RcSkidMarks::GetRenderer(), nullptr);
}
