#include "Sources/Truck/GwArcadeGearBox.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Truck/GwVehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Corvane;

namespace
{

// A truck whose boost the test switches, with a boost factor of 2.
class BoostingTruck : public GwVehicle
{
    CV_COMPONENT_RECORD(BoostingTruck, GwVehicle);

public:
    using GwVehicle::GwVehicle;
    bool IsBoosting() const override { return m_bBoosting; }
    float GetBoostAcceleration() const override { return 2.0f; }

    bool m_bBoosting = false;
};

// The gearbox of a truck with the table of 0, 40, 80, 120 km/h reached at 0, 4, 10, 20 s: its last entry is
// the boost's top speed.
class GwArcadeGearBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pTruck = static_cast<BoostingTruck*>(
            m_oActor.AddComponent(std::make_unique<BoostingTruck>(m_oActor, GameServices::CreationDesc())));
        m_pGearBox = static_cast<GwArcadeGearBox*>(
            m_oActor.AddComponent(std::make_unique<GwArcadeGearBox>(m_oActor, GameServices::CreationDesc())));
        m_pGearBox->m_vSpeed = {0.0f, 40.0f, 80.0f, 120.0f};
        m_pGearBox->m_vAcceleration = {0.0f, 4.0f, 10.0f, 20.0f};
        m_pGearBox->PostObjectInit(QelGameContext::GetInstance());
    }

    // Frames of the gearbox's Manage at the truck's speed fKmh: the gear after each.
    std::vector<int> Gears(float fKmh, int iFrames)
    {
        m_pTruck->m_fSpeed = fKmh / 3.6f;
        std::vector<int> vGears;
        for (int i = 0; i < iFrames; ++i)
        {
            QelGameContext::GetInstance().BeginFrame(1.0f / 60.0f, false);
            m_pGearBox->Manage(QelGameContext::GetInstance());
            vGears.push_back(m_pGearBox->GetCurrentGear());
        }
        return vGears;
    }

    GameServices::Actor m_oActor{"Truck", 1, nullptr};
    BoostingTruck* m_pTruck = nullptr;
    GwArcadeGearBox* m_pGearBox = nullptr;
};

} // namespace

TEST_F(GwArcadeGearBoxTest, TheLastEntryIsReachedOnlyWhileBoosting)
{
    EXPECT_EQ(m_pGearBox->m_pTruck, m_pTruck);
    EXPECT_FLOAT_EQ(m_pGearBox->GetMaxSpeed(), 80.0f / 3.6f);
    EXPECT_FLOAT_EQ(m_pGearBox->GetMaxSpeedWithoutBoost(), 80.0f / 3.6f);
    EXPECT_EQ(m_pGearBox->GetAcceleration(100.0f / 3.6f), 0.0f);
    EXPECT_NEAR(m_pGearBox->GetAcceleration(60.0f / 3.6f), (40.0f / 3.6f) / 6.0f, 1e-5f);
    EXPECT_NEAR(m_pGearBox->GetRpm(100.0f / 3.6f), 7250.0f, 0.1f);

    m_pTruck->m_bBoosting = true;
    EXPECT_FLOAT_EQ(m_pGearBox->GetMaxSpeed(), 120.0f / 3.6f);
    EXPECT_FLOAT_EQ(m_pGearBox->GetMaxSpeedWithoutBoost(), 80.0f / 3.6f);
    EXPECT_NEAR(m_pGearBox->GetAcceleration(100.0f / 3.6f), 2.0f * (40.0f / 3.6f) / 10.0f, 1e-5f);
    EXPECT_NEAR(m_pGearBox->GetAcceleration(0.0f), 2.0f * (40.0f / 3.6f) / 4.0f, 1e-5f);
    EXPECT_EQ(m_pGearBox->GetAcceleration(130.0f / 3.6f), 0.0f);
    EXPECT_EQ(m_pGearBox->GetRpm(125.0f / 3.6f), 7000.0f);
    EXPECT_EQ(m_pGearBox->GetCurrentGear(), 0) << "the drive does not move the gear";
}

TEST_F(GwArcadeGearBoxTest, TheGearFollowsTheSpeedAfterATenthOfASecond)
{
    // Six frames of 1/60 s, or seven when their sum rounds short of 0.1 s.
    const std::vector<int> vSecond = Gears(50.0f, 8);
    const auto itShift = std::find(vSecond.begin(), vSecond.end(), 2);
    const long lFrame = itShift - vSecond.begin() + 1;
    EXPECT_TRUE(lFrame == 6 || lFrame == 7) << lFrame;
    EXPECT_TRUE(std::all_of(itShift, vSecond.end(), [](int i) { return i == 2; }));
    // Back to the current gear before the delay ends: nothing changes.
    Gears(90.0f, 3);
    EXPECT_EQ(Gears(50.0f, 6), (std::vector<int>{2, 2, 2, 2, 2, 2}));
    // Not boosting, no gear above the last usable entry.
    EXPECT_EQ(Gears(200.0f, 8).back(), 2);
    m_pTruck->m_bBoosting = true;
    EXPECT_EQ(Gears(200.0f, 8).back(), 3);
    EXPECT_EQ(Gears(-10.0f, 8).back(), 0);
}

TEST(GwArcadeGearBoxWithoutTableTest, AnEmptyTableGivesNoDriveNoTopSpeedAndNoGear)
{
    GameServices::Actor oActor("Truck", 1, nullptr);
    GwArcadeGearBox oGearBox(oActor, GameServices::CreationDesc());
    oGearBox.PostObjectInit(QelGameContext::GetInstance());
    EXPECT_EQ(oGearBox.GetAcceleration(5.0f), 0.0f);
    EXPECT_EQ(oGearBox.GetMaxSpeed(), 0.0f);
    EXPECT_EQ(oGearBox.GetMaxSpeedWithoutBoost(), 0.0f);
    EXPECT_EQ(oGearBox.Manage(QelGameContext::GetInstance()), 0);
    EXPECT_EQ(oGearBox.GetCurrentGear(), 0);
}
