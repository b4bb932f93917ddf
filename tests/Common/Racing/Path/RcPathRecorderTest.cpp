/*
 * Checks that a recorder samples its actor's position once per period while recording, and passes
 * the points to the global store when it is switched off. The fixture creates that store before a
 * recorder exists and destroys it before the world is torn down. The actor's X is the number of
 * the frame, so the points themselves tell when they were taken.
 */
#include "Common/Racing/Path/RcPathRecorder.h"

#include "Common/Racing/Path/RecordedPathStore.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvane;

namespace
{

// A recorder on an actor that moves 1 m along X each frame, and the store it hands its points to.
class RcPathRecorderTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        ASSERT_EQ(RecordedPathStore::Create(), 0);
        m_pActor = m_pLevel->CreateActor("Truck", nullptr);
    }
    void TearDown() override
    {
        RecordedPathStore::Destroy();
        VehicleWorld::TearDown();
    }

    // The exclusion is set before the component is added, so that it already holds when the
    // settings would be declared.
    RcPathRecorder& StartRecorder(bool bExcludedFromSettings = false)
    {
        m_pActor->SetExcludedFromSettings(bExcludedFromSettings);
        auto* pRecorder = static_cast<RcPathRecorder*>(m_pActor->AddComponent(
            std::make_unique<RcPathRecorder>(*m_pActor, GameServices::CreationDesc())));
        pRecorder->RegisterMyStaticMember();
        m_pLevel->CatchUp(*m_pActor);
        return *pRecorder;
    }
    // The position is set before the frame runs, so frame n samples X = n. m_iFrame runs on from
    // one call to the next.
    void Drive(int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            m_pActor->SetWorldPos({static_cast<float>(++m_iFrame), 0.0f, 0.0f});
            RunFrames(1);
        }
    }
    // The frames at which the points were taken, from their X.
    static std::vector<float> Frames(const std::vector<Math::Vector3>& vPoints)
    {
        std::vector<float> vFrames;
        for (const Math::Vector3& vPoint : vPoints)
        {
            vFrames.push_back(vPoint.x);
        }
        return vFrames;
    }

    GameServices::Actor* m_pActor = nullptr;
    int m_iFrame = 0;
};

} // namespace

TEST_F(RcPathRecorderTest, TheSettingRecordsAPointEachPeriodAndSwitchedOffHandsThePathToTheStore)
{
    RcPathRecorder& oRecorder = StartRecorder();
    ASSERT_TRUE(oRecorder.AreSettingsDeclared());
    EXPECT_EQ(m_pSettings->GetFloat("Truck.RcPathRecorder.Sampling"), 0.2f);
    EXPECT_EQ(m_pSettings->GetInt("Truck.RcPathRecorder.Recording"), 0);
    Drive(20);
    EXPECT_TRUE(oRecorder.GetPoints().empty());

    m_pSettings->SetInt("Truck.RcPathRecorder.Recording", 1);
    EXPECT_TRUE(oRecorder.IsRecording());
    // 12 steps of 1/60 s do not exceed 0.2 s: the 13th frame takes the first point, then every 12th.
    Drive(37);
    // Recording starts after frame 20. The first point comes at 20 + 13 = 33 and the excess of one
    // step is carried over, so 12 steps are enough for the next: 45, then 57.
    EXPECT_EQ(Frames(oRecorder.GetPoints()), (std::vector<float>{33.0f, 45.0f, 57.0f}));

    m_pSettings->SetInt("Truck.RcPathRecorder.Recording", 0);
    EXPECT_FALSE(oRecorder.IsRecording());
    EXPECT_TRUE(oRecorder.GetPoints().empty());
    EXPECT_EQ(g_pRecordedPathStore->GetPathCount(), 1u);
    Drive(30);
    EXPECT_TRUE(oRecorder.GetPoints().empty());
}

TEST_F(RcPathRecorderTest, NothingIsSampledInTheEditor)
{
    RcPathRecorder& oRecorder = StartRecorder();
    QelGameContext::GetInstance().SetEditorMode(true);
    oRecorder.SetRecording(true);
    Drive(40);
    EXPECT_TRUE(oRecorder.GetPoints().empty());
    QelGameContext::GetInstance().SetEditorMode(false);
    Drive(13);
    // Only one point: the 40 frames in the editor added no time towards the period.
    EXPECT_EQ(oRecorder.GetPoints().size(), 1u);
}

// Without declared settings the period stays the property's: loading undeclared settings would give 0.
TEST_F(RcPathRecorderTest, ARecorderWithoutSettingsKeepsItsProperties)
{
    RcPathRecorder& oRecorder = StartRecorder(true);
    EXPECT_FALSE(oRecorder.AreSettingsDeclared());
    ASSERT_TRUE(
        Core::Testing::ReadProperties(oRecorder, "{ ['Record on'] = true, ['Sampling (sec)'] = 0.1 }"));
    oRecorder.OnSettingChanged(SettingListener::GetRefreshId());
    EXPECT_TRUE(oRecorder.IsRecording());
    Drive(14);
    // 6 steps of 1/60 s do not exceed 0.1 s, so the 7th frame takes the first point and the 13th
    // the next; frame 14 adds nothing.
    EXPECT_EQ(Frames(oRecorder.GetPoints()), (std::vector<float>{7.0f, 13.0f}));
}
