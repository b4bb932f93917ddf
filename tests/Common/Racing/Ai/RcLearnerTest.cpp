/*
 * Checks how a learner on a computer-driven truck sweeps setting values, one combination per lap,
 * and how it records and reports the laps. The fixture builds the truck, its pilot and two
 * settings; a test then sets the sweep's bounds, switches learning on and stands in for the race
 * by advancing frames, setting the pilot's steering error sum and dispatching a line-crossing
 * event. Results are read back from the settings, the learner's list of laps and the report file.
 */
#include "Common/Racing/Ai/RcLearner.h"

#include "Common/Racing/Ai/AiSteeringPid.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Core/FileSystemController.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/AiDriverWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Corvane;
using Core::Testing::AddTo;
using Core::Testing::SetProperty;

namespace
{

// A computer-driven truck "Truck" with a learner tuning two of its settings, "Truck.Tune.A" and
// "Truck.Tune.B", and its pilot; the test crosses the line for it.
class RcLearnerTest : public AiDriverWorld
{
protected:
    void SetUp() override
    {
        AiDriverWorld::SetUp();
        g_pRcSettingMgr->DeclareSetting("Truck.Tune.A", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 0.01f,
                                        -10.0f, 10.0f);
        g_pRcSettingMgr->DeclareSetting("Truck.Tune.B", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 0.01f,
                                        -10.0f, 10.0f);
        AddLine({{0.0f, 0.0f, 0.0f}, {0.0f, -100.0f, 0.0f}, {20.0f, -100.0f, 0.0f}});
        VehicleRecipe oRecipe;
        oRecipe.pfnAddVehicle = [](GameServices::Actor& oActor) -> RcVehicle*
        {
            AddTo<RcVirtualController>(oActor);
            AddTo<RcLearner>(oActor);
            return AddTo<RcVehicle>(oActor);
        };
        m_pVehicle = AddVehicle("Truck", Math::Vector3(0.0f, 0.0f, 1.0f), oRecipe);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers unchecked.
        ASSERT_NE(m_pVehicle, nullptr);
        // Comes after the truck is added, since the manager makes its pilots at the start from the
        // controllers it finds, and CrossLineAfter needs one.
        StartManager();
        m_pLearner = m_pVehicle->GetOwner().GetComponent<RcLearner>();
        ASSERT_NE(m_pLearner, nullptr);
    }

    // Gives each suffix the same bounds and step; the four lists must stay equally long because
    // they are matched by position. A suffix is the setting's name without the truck's: "Tune.A"
    // stands for "Truck.Tune.A".
    void Tune(const std::vector<std::string>& vSuffixes, float fMin, float fMax, float fStep)
    {
        SetProperty(*m_pLearner, "Setting Suffix",
                    Corvane::vector<std::string>(vSuffixes.begin(), vSuffixes.end()));
        SetProperty(*m_pLearner, "Min value", Corvane::vector<float>(vSuffixes.size(), fMin));
        SetProperty(*m_pLearner, "Max value", Corvane::vector<float>(vSuffixes.size(), fMax));
        SetProperty(*m_pLearner, "Step", Corvane::vector<float>(vSuffixes.size(), fStep));
    }
    void SwitchLearning(int iOn) { g_pRcSettingMgr->SetInt("Truck.RcLearner.Learning", iOn); }
    // iFrames of game time, then the line, with that much steering error gathered.
    void CrossLineAfter(int iFrames, float fError)
    {
        Tick(iFrames);
        // Set after the frames have run and right before the event, so the lap is recorded with
        // exactly this sum.
        Pilot().GetSteeringPid()->SetErrorSum(fError);
        const int iType = E_VEHICLE_EVENT_LINE_CROSSED_AFTER_FINISH;
        m_pVehicle->DispatchEvent(iType, m_pVehicle);
    }
    // The setting must have been declared, as the lookup's result is dereferenced directly.
    std::string Value(const char* szName) const
    {
        return g_pRcSettingMgr->FindSetting(RcSettingMgr::GetSettingId(szName))->GetValueString();
    }
    static std::string Report()
    {
        std::filesystem::path oPath;
        if (!Core::FileSystemController::GetInstance().Resolve("Data:/LearnerReport.txt", oPath))
        {
            // An unresolved path gives an empty text, which fails the comparison with the expected
            // report.
            return std::string();
        }
        std::ifstream oFile(oPath);
        std::stringstream oText;
        oText << oFile.rdbuf();
        return oText.str();
    }

    RcVehicle* m_pVehicle = nullptr;
    RcLearner* m_pLearner = nullptr;
};

TEST_F(RcLearnerTest, TwoSettingsStepLikeAnOdometerFromTheFirstCrossingAndNeverTryTheirMaximum)
{
    Tune({"Tune.A", "Tune.B"}, 0.0f, 1.0f, 0.5f);
    SwitchLearning(1);
    EXPECT_TRUE(m_pLearner->IsLearningOn());
    EXPECT_EQ(Value("Truck.Tune.A"), "0.000000");
    EXPECT_EQ(Value("Truck.Tune.B"), "0.000000");
    // Each pair is what a crossing leaves for the next lap. With 0 to 1 in steps of 0.5, a setting
    // takes 0 and 0.5; instead of reaching 1 it returns to 0 and the next setting steps, until the
    // fourth crossing wraps both.
    const std::vector<std::pair<const char*, const char*>> vSteps = {{"0.500000", "0.000000"},
                                                                     {"0.000000", "0.500000"},
                                                                     {"0.500000", "0.500000"},
                                                                     {"0.000000", "0.000000"}};
    for (const auto& [szA, szB] : vSteps)
    {
        CrossLineAfter(60, 1.0f);
        EXPECT_EQ(Value("Truck.Tune.A"), szA);
        EXPECT_EQ(Value("Truck.Tune.B"), szB);
    }
    // The first crossing only starts the clock: three laps recorded, each with the values it ran on.
    ASSERT_EQ(m_pLearner->GetResults().size(), 3u);
    EXPECT_EQ(m_pLearner->GetResults()[0], "Values :(0.500000,0.000000) Error :1.00 Time :0:1.000");
    EXPECT_EQ(m_pLearner->GetResults()[1], "Values :(0.000000,0.500000) Error :1.00 Time :0:1.000");
}

TEST_F(RcLearnerTest, TheReportListsEveryLapThenTheBestByTimeAndByErrorAndPadsTheMilliseconds)
{
    Tune({"Tune.A", "Tune.B"}, 0.0f, 1.0f, 0.5f);
    SwitchLearning(1);
    CrossLineAfter(60, 0.0f);
    CrossLineAfter(4983, 12.345f); // 83.05 s: 83,050 ms of 1/60 s frames
    CrossLineAfter(3600, 20.0f);   // 60 s
    CrossLineAfter(3600, 12.345f); // an equal error keeps the earlier best
    const std::vector<std::string>& vResults = m_pLearner->GetResults();
    ASSERT_EQ(vResults.size(), 3u);
    // 4983 frames / 60 = 83.05 s, hence 1:23.050; the float nearest 12.345 lies just above it and
    // rounds to 12.35.
    EXPECT_EQ(vResults[0], "Values :(0.500000,0.000000) Error :12.35 Time :1:23.050");
    EXPECT_EQ(vResults[1], "Values :(0.000000,0.500000) Error :20.00 Time :1:0.000");
    // The last two laps tie at 60 s and the first and last tie on error; in both rankings the
    // earlier lap is listed.
    EXPECT_EQ(Report(), vResults[0] + "\n" + vResults[1] + "\n" + vResults[2] + "\n" + "\nBest Time :\n\n" +
                            vResults[1] + "\n" + "\nBest Error Sum :\n\n" + vResults[0] + "\n");

    // Switching off empties the list of laps, so the comparisons with it come first.
    SwitchLearning(0);
    EXPECT_FALSE(m_pLearner->IsLearningOn());
    EXPECT_TRUE(m_pLearner->GetResults().empty());
}

TEST_F(RcLearnerTest, WithoutTunedSettingsARecordStillCarriesItsErrorAndTime)
{
    SwitchLearning(1);
    CrossLineAfter(60, 0.0f);
    CrossLineAfter(120, 2.5f);
    ASSERT_EQ(m_pLearner->GetResults().size(), 1u);
    EXPECT_EQ(m_pLearner->GetResults()[0], "Values :() Error :2.50 Time :0:2.000");
}

} // namespace
