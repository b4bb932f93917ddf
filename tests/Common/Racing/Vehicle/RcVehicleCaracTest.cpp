/*
 * Checks a vehicle's driving characteristics: a table of turning radii over reference speeds, and
 * decelerations derived from the top speed and the times to stop. Table speeds are in km/h while
 * the methods take and return m/s, hence the factor 3.6. Load follows the order of a level, with
 * properties first, then PostObjectInit, then Start, which declares the settings. After that a
 * change in the settings tree flows back into the component until Stop, and some tests write the
 * fields directly to try the lookups without settings.
 */
#include "Common/Racing/Vehicle/RcVehicleCarac.h"

#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/Racing/TunableFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Corvane;

namespace
{

// Characteristics on the actor "Truck07" with the settings tree the game makes; Load gives them their
// properties (as a level does), then the level's initialisation and Start.
class RcVehicleCaracTest : public TunableFixture
{
protected:
    // The setters have to come before Start, because the values they leave become the defaults of
    // settings that do not exist yet. With bStart false the component has its tables but no
    // settings of its own.
    RcVehicleCarac& Load(const std::vector<float>& vSpeeds, const std::vector<float>& vRadii,
                         bool bStart = true)
    {
        m_pCarac->SetBrakingTime(3.0f);
        m_pCarac->SetDecelerationTime(10.0f);
        m_pCarac->SetTimeToMaxSteering(0.3f);
        m_pCarac->SetTimeToResetSteering(0.2f);
        m_pCarac->SetSpeedRef(vSpeeds);
        m_pCarac->SetTurningRadius(vRadii);
        m_pCarac->PostObjectInit(QelGameContext::GetInstance());
        if (bStart)
        {
            m_pCarac->Start(QelGameContext::GetInstance());
        }
        return *m_pCarac;
    }

    // The key is completed with the actor's name, so both helpers reach the settings of "Truck07"
    // and of no other vehicle.
    float Setting(const char* szKey) const
    {
        return m_oSettings.GetFloat(std::string("Truck07.RcVehicleCarac.") + szKey);
    }
    void Tune(const char* szKey, float fValue)
    {
        m_oSettings.SetFloat(std::string("Truck07.RcVehicleCarac.") + szKey, fValue);
    }

    // Declared before the component, which is constructed with a reference to it; members are
    // built in this order and destroyed in reverse.
    GameServices::Actor m_oActor{"Truck07", 1, nullptr};
    std::unique_ptr<RcVehicleCarac> m_pCarac =
        std::make_unique<RcVehicleCarac>(m_oActor, GameServices::CreationDesc());
};

} // namespace

TEST_F(RcVehicleCaracTest, TheTurningRadiusIsInterpolatedAndExtendedPastBothEnds)
{
    struct Case
    {
        std::vector<float> vSpeeds;
        std::vector<float> vRadii;
        float fSpeed;
        float fRadius;
    };
    // Halfway between 0 and 50 the radius is 5 + 15 / 2 = 12.5. At 150 the last segment goes on
    // with 40 per 50 km/h, giving 60 + 40 = 100. At 0, below a first point of 10, it is 5 - 10 x
    // 15 / 40 = 1.25. Two points at 40 would divide by zero if interpolated, and the later one,
    // 30, is taken. An empty table gives 0.
    const Case aCases[] = {
        {{0.0f, 50.0f, 100.0f}, {5.0f, 20.0f, 60.0f}, 25.0f / 3.6f, 12.5f},
        {{0.0f, 50.0f, 100.0f}, {5.0f, 20.0f, 60.0f}, 150.0f / 3.6f, 100.0f}, // the last segment extended
        {{0.0f, 50.0f, 100.0f}, {5.0f, 20.0f, 60.0f}, 0.0f, 5.0f},
        {{0.0f, 50.0f, 100.0f}, {5.0f, 20.0f, 60.0f}, 100.0f / 3.6f, 60.0f},
        {{10.0f, 50.0f}, {5.0f, 20.0f}, 0.0f, 1.25f}, // the first segment extended downward
        {{40.0f}, {9.0f}, 80.0f / 3.6f, 9.0f},        // a single point
        {{0.0f, 40.0f, 40.0f, 80.0f}, {5.0f, 10.0f, 30.0f, 40.0f}, 40.0f / 3.6f, 30.0f}, // equal speeds
        {{}, {}, 10.0f, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        m_pCarac->m_vSpeedRef = oCase.vSpeeds;
        m_pCarac->m_vTurningRadius = oCase.vRadii;
        EXPECT_NEAR(m_pCarac->GetTurningRadius(oCase.fSpeed), oCase.fRadius, 1e-4f) << oCase.fSpeed;
    }
}

TEST_F(RcVehicleCaracTest, TheSpeedForARadiusIsNotExtendedBelowTheFirstPoint)
{
    m_pCarac->m_vSpeedRef = {0.0f, 50.0f, 100.0f};
    m_pCarac->m_vTurningRadius = {5.0f, 20.0f, 60.0f};
    struct Case
    {
        float fRadius;
        float fSpeed;
    };
    // A radius of 3 on the first segment would give about -6.7 km/h, so it is held at the first
    // speed, 0. Upwards the last segment does go on: 100 is 40 past the end, which is another 50
    // km/h.
    for (const Case& oCase :
         {Case{3.0f, 0.0f}, Case{40.0f, 75.0f / 3.6f}, Case{5.0f, 0.0f}, Case{100.0f, 150.0f / 3.6f}})
    {
        EXPECT_NEAR(m_pCarac->GetSpeedForTurningRadius(oCase.fRadius), oCase.fSpeed, 1e-4f) << oCase.fRadius;
    }
}

TEST_F(RcVehicleCaracTest, TheRecordAtASpeedTakesNegativeSpeedsAsZero)
{
    RcVehicleCarac& oCarac = Load({0.0f, 40.0f, 80.0f, 130.0f}, {5.0f, 14.0f, 35.0f, 70.0f});
    CaracAtSpeed oRecord;
    // A speed of -12 stands for reversing. The record holds the speed as used, 0, together with
    // the radius at that speed.
    oCarac.GetCaracAtSpeed(-12.0f, oRecord);
    EXPECT_EQ(oRecord.m_fSpeed, 0.0f);
    EXPECT_EQ(oRecord.m_fTurningRadius, 5.0f);
    // The top speed is the last reference speed, 130 km/h or 36.1 m/s. Losing it in 3 s takes
    // about 12.0 m/s2, and coasting to a stop in 10 s about 3.6.
    EXPECT_FLOAT_EQ(oRecord.m_fBrakingDeceleration, 130.0f / 3.6f / 3.0f);
    EXPECT_FLOAT_EQ(oRecord.m_fCoastingDeceleration, 130.0f / 3.6f / 10.0f);
    EXPECT_FLOAT_EQ(oRecord.m_fTimeToMaxSteering, 0.3f);
    EXPECT_FLOAT_EQ(oRecord.m_fTimeToResetSteering, 0.2f);
}

TEST_F(RcVehicleCaracTest, TheSettingsAreDeclaredWithThePropertiesAndTuningThemChangesTheCharacteristics)
{
    RcVehicleCarac& oCarac = Load({0.0f, 40.0f, 80.0f, 130.0f}, {5.0f, 14.0f, 35.0f, 70.0f});
    EXPECT_TRUE(oCarac.AreSettingsDeclared());
    EXPECT_FLOAT_EQ(Setting("BrakingTime"), 3.0f);
    // Each table point has a setting of its own, numbered from 0, so index 3 is the last of four.
    EXPECT_FLOAT_EQ(Setting("SpeedRef.3"), 130.0f);
    EXPECT_FLOAT_EQ(Setting("TurningRadius.1"), 14.0f);
    const RcSettingValue* pRadius =
        m_oSettings.FindSetting(RcSettingMgr::GetSettingId("Truck07.RcVehicleCarac.TurningRadius.0"));
    ASSERT_NE(pRadius, nullptr);
    // The minimum above 0 keeps tuning from giving a radius of zero.
    EXPECT_FLOAT_EQ(pRadius->GetMin(), 0.1f);
    EXPECT_FLOAT_EQ(pRadius->GetStep(), 0.5f);

    Tune("DecelerationTime", 5.0f);
    EXPECT_FLOAT_EQ(oCarac.m_fCoastingDeceleration, 130.0f / 3.6f / 5.0f);
    // Changing the last reference speed changes the top speed, so the decelerations have to be
    // derived again: 27.8 m/s over 3 s is about 9.26.
    Tune("SpeedRef.3", 100.0f);
    EXPECT_FLOAT_EQ(oCarac.GetTopSpeed(), 100.0f / 3.6f);
    EXPECT_FLOAT_EQ(oCarac.m_fBrakingDeceleration, 100.0f / 3.6f / 3.0f);
    Tune("TurningRadius.0", 8.0f);
    EXPECT_FLOAT_EQ(oCarac.GetTurningRadius(0.0f), 8.0f);
    Tune("TimeToMaxSteering", 0.5f);
    EXPECT_FLOAT_EQ(oCarac.m_fTimeToMaxSteering, 0.5f);
    // One notice for each of the four Tune calls; loading and declaring the settings added none.
    EXPECT_EQ(GameServices::EditorNotifier::GetModifiedCount(), 4);

    // Once stopped the component no longer hears its settings.
    oCarac.Stop(QelGameContext::GetInstance());
    // The setting changes to 2, but the component keeps the 8 it last heard.
    Tune("TurningRadius.0", 2.0f);
    EXPECT_FLOAT_EQ(oCarac.GetTurningRadius(0.0f), 8.0f);
}

TEST_F(RcVehicleCaracTest, AReferenceSpeedTunedBelowTheOneBeforeIsRaisedAbove)
{
    RcVehicleCarac& oCarac = Load({0.0f, 50.0f, 100.0f}, {5.0f, 20.0f, 60.0f});
    // The speed is lifted to 0.01 above its predecessor of 0, and the corrected value is written
    // back so that the setting and the table agree. This keeps the table in rising order for the
    // lookups.
    Tune("SpeedRef.1", -5.0f);
    EXPECT_FLOAT_EQ(Setting("SpeedRef.1"), 0.01f);
    EXPECT_EQ(oCarac.m_vSpeedRef, (std::vector<float>{0.0f, 0.01f, 100.0f}));
    // Only a value below its predecessor is raised, so the table may hold equal speeds.
    Tune("SpeedRef.2", 0.01f); // equal neighbours pass
    EXPECT_EQ(oCarac.m_vSpeedRef, (std::vector<float>{0.0f, 0.01f, 0.01f}));
}

TEST_F(RcVehicleCaracTest, ABrakingTimeSetByTheRaceSetUpKeepsTheTopSpeedAndSurvivesAReload)
{
    RcVehicleCarac& oCarac = Load({0.0f, 40.0f, 80.0f, 130.0f}, {5.0f, 14.0f, 35.0f, 70.0f});
    const float fBraking = oCarac.m_fBrakingDeceleration;
    // Twice the time for the same top speed halves the deceleration. The new time has to reach the
    // setting as well, or the next reload would bring back the 3 s.
    oCarac.SetBrakingTime(6.0f);
    EXPECT_FLOAT_EQ(oCarac.m_fBrakingDeceleration, fBraking / 2.0f);
    EXPECT_FLOAT_EQ(Setting("BrakingTime"), 6.0f);
    // Any change of the group reloads every value from the settings: the halving stays.
    Tune("TurningRadius.2", 36.0f);
    // The refresh id names no single setting, so it is a second way to make the component read its
    // values again.
    oCarac.OnSettingChanged(SettingListener::GetRefreshId());
    EXPECT_FLOAT_EQ(oCarac.m_fBrakingTime, 6.0f);
    EXPECT_FLOAT_EQ(oCarac.m_fBrakingDeceleration, fBraking / 2.0f);
    // Shows that the setter wrote to the settings in normal play, without help from editor mode.
    EXPECT_FALSE(QelGameContext::GetInstance().IsEditorMode());
}

TEST_F(RcVehicleCaracTest, SettingsThatExistAlreadyKeepTheirTunedValuesForANewVehicle)
{
    Load({0.0f, 40.0f, 80.0f, 130.0f}, {5.0f, 14.0f, 35.0f, 70.0f});
    Tune("TurningRadius.1", 16.0f);
    // Stopped before it is replaced, so that the old component no longer listens to the settings
    // its successor is about to use.
    m_pCarac->Stop(QelGameContext::GetInstance());
    m_pCarac = std::make_unique<RcVehicleCarac>(m_oActor, GameServices::CreationDesc());
    RcVehicleCarac& oAgain = Load({0.0f, 40.0f, 80.0f, 130.0f}, {5.0f, 14.0f, 35.0f, 70.0f});
    // Load passed 14 again, but the setting already existed with 16 and the existing value wins.
    EXPECT_FLOAT_EQ(oAgain.m_vTurningRadius[1], 16.0f);
    oAgain.Stop(QelGameContext::GetInstance());
}

// A table of a million speeds took seconds to mirror into the settings; one that is not finite breaks the
// lookups. Either is refused, and the table read before stays.
TEST_F(RcVehicleCaracTest, ATableTooLongOrNotFiniteIsRefusedAndTheTableKept)
{
    // Without Start the tables are not tied to settings, so the sizes below depend on the two
    // setters alone.
    RcVehicleCarac& oCarac = Load({0.0f, 40.0f, 80.0f, 130.0f}, {5.0f, 14.0f, 35.0f, 70.0f}, false);
    const std::vector<float> vLongest(RcVehicleCarac::MAX_TABLE_POINTS, 1.0f);
    // The first row is one point over the limit, the second far over it. The other two are short
    // enough, with a bad value in the middle or at the end, so the whole table has to be looked
    // at.
    const std::vector<float> aRefused[] = {std::vector<float>(RcVehicleCarac::MAX_TABLE_POINTS + 1, 1.0f),
                                           std::vector<float>(1000000, 1.0f),
                                           {0.0f, std::nanf(""), 80.0f},
                                           {0.0f, 40.0f, std::numeric_limits<float>::infinity()}};
    for (const std::vector<float>& vTable : aRefused)
    {
        Core::DataCheck::ClearReports();
        oCarac.SetSpeedRef(vTable);
        oCarac.SetTurningRadius(vTable);
        // One report from each setter; both tables keep the four points given by Load.
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u) << vTable.size();
        EXPECT_EQ(oCarac.m_vSpeedRef.size(), 4u) << vTable.size();
        EXPECT_EQ(oCarac.m_vTurningRadius.size(), 4u) << vTable.size();
    }
    Core::DataCheck::ClearReports();
    // A table of exactly the maximum length is accepted, so the limit itself is included.
    oCarac.SetSpeedRef(vLongest);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    EXPECT_EQ(oCarac.m_vSpeedRef.size(), RcVehicleCarac::MAX_TABLE_POINTS);
}

TEST_F(RcVehicleCaracTest, AnActorExcludedFromSettingsKeepsItsProperties)
{
    // Has to be set before Load, because Start is where the settings would be declared.
    m_oActor.SetExcludedFromSettings(true);
    RcVehicleCarac& oCarac = Load({0.0f, 40.0f, 80.0f, 130.0f}, {5.0f, 14.0f, 35.0f, 70.0f});
    EXPECT_FALSE(oCarac.AreSettingsDeclared());
    EXPECT_EQ(m_oSettings.FindSetting(RcSettingMgr::GetSettingId("Truck07.RcVehicleCarac.BrakingTime")),
              nullptr);
    EXPECT_FLOAT_EQ(oCarac.m_fBrakingTime, 3.0f);
    // The decelerations are still derived, here from the properties alone.
    EXPECT_FLOAT_EQ(oCarac.m_fBrakingDeceleration, 130.0f / 3.6f / 3.0f);
    EXPECT_FLOAT_EQ(oCarac.GetTurningRadius(0.0f), 5.0f);
}

TEST_F(RcVehicleCaracTest, CopyFromTakesEveryPropertyAndDerivesTheDecelerations)
{
    GameServices::Actor oShowroomCar("Car", 2, nullptr);
    RcVehicleCarac oOther(oShowroomCar, GameServices::CreationDesc());
    // Written straight into the fields, so the source's own decelerations are not brought up to
    // date by a setter. Correct results in the target show that it derives them itself.
    oOther.m_fBrakingTime = 2.0f;
    oOther.m_fDecelerationTime = 8.0f;
    oOther.m_fTimeToMaxSteering = 0.4f;
    oOther.m_fTimeToResetSteering = 0.1f;
    oOther.m_vSpeedRef = {0.0f, 180.0f};
    oOther.m_vTurningRadius = {4.0f, 50.0f};
    m_pCarac->CopyFrom(oOther);
    EXPECT_EQ(m_pCarac->m_vSpeedRef, oOther.m_vSpeedRef);
    EXPECT_EQ(m_pCarac->m_vTurningRadius, oOther.m_vTurningRadius);
    EXPECT_FLOAT_EQ(m_pCarac->m_fTimeToResetSteering, 0.1f);
    // The copied top speed of 180 km/h is 50 m/s, which gives 25 over 2 s and 6.25 over 8 s.
    EXPECT_FLOAT_EQ(m_pCarac->m_fBrakingDeceleration, 50.0f / 2.0f);
    EXPECT_FLOAT_EQ(m_pCarac->m_fCoastingDeceleration, 50.0f / 8.0f);
}
