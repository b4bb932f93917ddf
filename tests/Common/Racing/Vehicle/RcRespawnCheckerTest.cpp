/*
 * Checks when a driving vehicle is sent to respawn and how the rules behind that decision are
 * tuned. Properties are read from small tables, and StartChecker then publishes them as settings,
 * so values meant as defaults have to be read before it. NeedsRespawn answers from the rules
 * alone, while Manage turns the answer into the respawning flag of the vehicles that are driving.
 * The later tests change settings or properties after the start and ask again, which shows which
 * side reaches the other.
 */
#include "Common/Racing/Vehicle/RcRespawnChecker.h"

#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// One truck stands at height 0.75, above the sea level of 0 that holds when no property sets
// another, so a test starts with a vehicle that is not under it.
class RcRespawnCheckerTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        m_pVehicle = AddVehicle("Truck", {0.0f, 0.0f, 0.75f});
        GameServices::Actor* pRace = m_pLevel->CreateActor("Race", nullptr);
        m_pChecker = static_cast<RcRespawnChecker*>(
            pRace->AddComponent(std::make_unique<RcRespawnChecker>(*pRace, GameServices::CreationDesc())));
        m_pChecker->RegisterMyStaticMember();
    }

    // Reads a table with a single entry, {["name"] = true} or false. Properties not named in it
    // keep their values, which lets a test combine several calls. A failed ASSERT leaves only this
    // helper, so the calling test runs on.
    void Set(const char* szProperty, bool bOn)
    {
        ASSERT_TRUE(Core::Testing::ReadProperties(
            *m_pChecker, std::string("{[\"") + szProperty + "\"] = " + (bOn ? "true" : "false") + "}"));
    }
    // Brings the checker's actor up to date in the level. Afterwards its settings are declared,
    // and later property edits no longer serve as their defaults.
    void StartChecker() { m_pLevel->CatchUp(m_pChecker->GetOwner()); }

    RcVehicle* m_pVehicle = nullptr;
    RcRespawnChecker* m_pChecker = nullptr;
};

} // namespace

TEST_F(RcRespawnCheckerTest, ADrivingVehicleStartsRespawningWhenARuleThatIsOnHolds)
{
    ASSERT_TRUE(Core::Testing::ReadProperties(
        *m_pChecker,
        "{[\"Sea level\"] = 0.5, [\"Hyperspace height\"] = 30, [\"Respawn when under sea level\"] = "
        "true, [\"Respawn when in hyperspace\"] = true, [\"Respawn when upside down\"] = true}"));
    StartChecker();
    // Each threshold has a row exactly on it and one just past it: 0.5 is not yet under the sea
    // level but 0.49 is, and 30 is not yet hyperspace but 30.5 is. Both comparisons are therefore
    // strict.
    struct Case
    {
        const char* szTitle;
        Math::Vector3 vPosition;
        Math::Quaternion qOrientation;
        bool bOnGround;
        bool bRespawns;
    };
    const Math::Quaternion qUpright;
    // 3 radians about the horizontal Y axis is about 172 degrees, which leaves the vehicle's up
    // axis at cos(3) = -0.99 vertically. The two roof rows differ only in the wheels, as ground
    // contact keeps the upside-down rule from holding.
    const Math::Quaternion qRoof(Math::V_VECTOR3_Y, 3.0f);
    const Case aCases[] = {
        {"driving on the road", {0.0f, 0.0f, 0.75f}, qUpright, true, false},
        {"exactly at the sea level", {0.0f, 0.0f, 0.5f}, qUpright, true, false},
        {"under the sea level", {0.0f, 0.0f, 0.49f}, qUpright, true, true},
        {"exactly at the hyperspace height", {0.0f, 0.0f, 30.0f}, qUpright, false, false},
        {"in hyperspace", {0.0f, 0.0f, 30.5f}, qUpright, false, true},
        {"on its roof on the ground", {0.0f, 0.0f, 5.0f}, qRoof, true, false},
        {"on its roof in the air", {0.0f, 0.0f, 5.0f}, qRoof, false, true},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szTitle);
        // A row that expects no respawn follows one that does, so the flag raised by the row
        // before has to be cleared here.
        m_pVehicle->Reset();
        // Without gravity the body keeps the exact height of the row, which matters for the rows
        // that sit on a threshold.
        m_pVehicle->m_pRigidBody->SetDisableGravity(true);
        m_pVehicle->Teleport(oCase.vPosition, oCase.qOrientation);
        for (RcPhysicWheel* pWheel :
             static_cast<FixtureVehiclePhysic*>(m_pVehicle->m_pVehiclePhysic)->m_apWheels)
        {
            pWheel->m_bOnGround = oCase.bOnGround;
        }
        BeginFrame();
        m_pChecker->Manage(QelGameContext::GetInstance());
        EXPECT_EQ(m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING], oCase.bRespawns);
    }
}

TEST_F(RcRespawnCheckerTest, OnlyDrivingVehiclesAreWatchedAndADeadlyContactWinsOverAKinematicBody)
{
    Set("Respawn when touching deadly surface", true);
    StartChecker();
    m_pVehicle->m_pVehiclePhysic->m_bDeadlyContact = true;
    // The deadly contact is already set, so the driving flag is the one thing that keeps Manage
    // from acting.
    m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_DRIVING] = false;
    BeginFrame();
    m_pChecker->Manage(QelGameContext::GetInstance());
    EXPECT_FALSE(m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]) << "not driving";

    m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_DRIVING] = true;
    // Asking changes nothing by itself; the flag is raised by the Manage call that follows.
    EXPECT_TRUE(m_pChecker->NeedsRespawn(*m_pVehicle));
    m_pChecker->Manage(QelGameContext::GetInstance());
    EXPECT_TRUE(m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);

    // With the deadly rule off, the contact that is still set no longer counts, so the last check
    // can be met by the sea level alone.
    Set("Respawn when touching deadly surface", false);
    Set("Respawn when under sea level", true);
    m_pVehicle->Teleport({0.0f, 0.0f, -3.0f}, Math::Quaternion());
    EXPECT_TRUE(m_pChecker->NeedsRespawn(*m_pVehicle)) << "the sea level is 0";
}

TEST_F(RcRespawnCheckerTest, TheEightValuesArePublishedAsSettingsWithTheirPropertiesAsDefaults)
{
    ASSERT_TRUE(Core::Testing::ReadProperties(
        *m_pChecker,
        "{[\"Sea level\"] = -2.5, [\"Hyperspace height\"] = 40, [\"Roll on the wall delay\"] = 1.5, "
        "[\"Respawn when upside down\"] = true, [\"Respawn when rolling on walls\"] = true}"));
    StartChecker();
    EXPECT_TRUE(m_pChecker->AreSettingsDeclared());
    struct Expected
    {
        // Names are made of the actor, the component and a short key, so a checker on an actor
        // with another name has other settings.
        const char* szName;
        int iType;
        const char* szValue;
        // Values are compared as text with six decimals. A rule that is on reads "1" and one that
        // is left out of the table reads "0".
        float fStep;
        float fMax;
    };
    // A negative sea level is kept as the default: declaring does not clamp.
    const Expected aSettings[] = {
        {"Race.RcRespawnChecker.HYPHeight", RcSettingValue::E_SETTING_TYPE_FLOAT, "40.000000", 0.1f,
         2147483648.0f},
        {"Race.RcRespawnChecker.SeaLevel", RcSettingValue::E_SETTING_TYPE_FLOAT, "-2.500000", 0.1f,
         2147483648.0f},
        {"Race.RcRespawnChecker.ROWDelay", RcSettingValue::E_SETTING_TYPE_FLOAT, "1.500000", 0.1f,
         2147483648.0f},
        {"Race.RcRespawnChecker.KODOn", RcSettingValue::E_SETTING_TYPE_INT, "0", 1.0f, 1.0f},
        {"Race.RcRespawnChecker.SUBOn", RcSettingValue::E_SETTING_TYPE_INT, "0", 1.0f, 1.0f},
        {"Race.RcRespawnChecker.UPDOn", RcSettingValue::E_SETTING_TYPE_INT, "1", 1.0f, 1.0f},
        {"Race.RcRespawnChecker.ROWOn", RcSettingValue::E_SETTING_TYPE_INT, "1", 1.0f, 1.0f},
        {"Race.RcRespawnChecker.HYPOn", RcSettingValue::E_SETTING_TYPE_INT, "0", 1.0f, 1.0f},
    };
    for (const Expected& oExpected : aSettings)
    {
        SCOPED_TRACE(oExpected.szName);
        const RcSettingValue* pSetting =
            m_pSettings->FindSetting(RcSettingMgr::GetSettingId(oExpected.szName));
        ASSERT_NE(pSetting, nullptr);
        EXPECT_EQ(pSetting->GetType(), oExpected.iType);
        EXPECT_EQ(pSetting->GetValueString(), oExpected.szValue);
        EXPECT_EQ(pSetting->GetStep(), oExpected.fStep);
        // The minimum is 0 even for the sea level, whose default of -2.5 lies below it.
        EXPECT_EQ(pSetting->GetMin(), 0.0f);
        EXPECT_EQ(pSetting->GetMax(), oExpected.fMax);
    }
}

TEST_F(RcRespawnCheckerTest, ATunedSettingDrivesTheRulesAndTheTuningMenuKeepsItsMinimum)
{
    StartChecker();
    m_pVehicle->m_pRigidBody->SetDisableGravity(true);
    m_pVehicle->Teleport({0.0f, 0.0f, 2.0f}, Math::Quaternion());
    EXPECT_FALSE(m_pChecker->NeedsRespawn(*m_pVehicle));
    // The count is taken as a base, so only the notices caused by the next two changes are
    // measured, one for each setting.
    const int iNotices = GameServices::EditorNotifier::GetModifiedCount();
    m_pSettings->SetFloat("Race.RcRespawnChecker.SeaLevel", 3.0f);
    m_pSettings->SetInt("Race.RcRespawnChecker.SUBOn", 1);
    // The truck is at height 2, which is above the original sea level of 0 and below the tuned 3.
    EXPECT_TRUE(m_pChecker->NeedsRespawn(*m_pVehicle)) << "under the tuned sea level";
    EXPECT_EQ(GameServices::EditorNotifier::GetModifiedCount(), iNotices + 2);
    EXPECT_EQ(GameServices::EditorNotifier::GetLastModified(), &m_pChecker->GetOwner());

    // Through the tuning menu a sea level cannot go below 0, and only 1 switches a rule on.
    m_pSettings->FindSetting(RcSettingMgr::GetSettingId("Race.RcRespawnChecker.SeaLevel"))
        ->SetFloatValue(-4.0f);
    // Height -1 tells the two outcomes apart: it is under a sea level held at 0, but would be
    // above one of -4.
    m_pVehicle->Teleport({0.0f, 0.0f, -1.0f}, Math::Quaternion());
    EXPECT_TRUE(m_pChecker->NeedsRespawn(*m_pVehicle)) << "the sea level is 0, not -4";
    m_pSettings->SetInt("Race.RcRespawnChecker.SUBOn", 2);
    EXPECT_FALSE(m_pChecker->NeedsRespawn(*m_pVehicle));

    // Once stopped, the checker no longer follows the settings.
    m_pChecker->Stop(QelGameContext::GetInstance());
    // The rule was off when the checker stopped. Switching the setting back to 1 would make the
    // truck at -1 respawn if the checker were still listening.
    m_pSettings->SetInt("Race.RcRespawnChecker.SUBOn", 1);
    EXPECT_FALSE(m_pChecker->NeedsRespawn(*m_pVehicle));
}

TEST_F(RcRespawnCheckerTest, AValueTunedEarlierInTheRunWinsOverTheLevelsAndEditorEditsReachTheSettings)
{
    // A setting of that name from an earlier level keeps its value.
    m_pSettings->DeclareSetting("Race.RcRespawnChecker.HYPHeight", RcSettingValue::E_SETTING_TYPE_FLOAT,
                                12.0f, 0.1f, 0.0f, 100.0f);
    Set("Respawn when in hyperspace", true);
    StartChecker();
    m_pVehicle->m_pRigidBody->SetDisableGravity(true);
    // 13 is above the 12 declared beforehand, so the rule holds with the older value in force.
    m_pVehicle->Teleport({0.0f, 0.0f, 13.0f}, Math::Quaternion());
    EXPECT_TRUE(m_pChecker->NeedsRespawn(*m_pVehicle));

    // In the editor a property edit goes into the settings tree as well.
    QelGameContext::GetInstance().SetEditorMode(true);
    Set("Respawn when in hyperspace", false);
    ASSERT_TRUE(Core::Testing::ReadProperties(*m_pChecker, "{[\"Hyperspace height\"] = 20}"));
    // The game context is shared, so editor mode is switched off again before the checks and the
    // last edit depend on it.
    QelGameContext::GetInstance().SetEditorMode(false);
    EXPECT_EQ(m_pSettings->GetInt("Race.RcRespawnChecker.HYPOn"), 0);
    EXPECT_EQ(m_pSettings->GetFloat("Race.RcRespawnChecker.HYPHeight"), 20.0f);
    // Outside the editor an edit stays in the property.
    Set("Respawn when in hyperspace", true);
    EXPECT_EQ(m_pSettings->GetInt("Race.RcRespawnChecker.HYPOn"), 0);
}

TEST_F(RcRespawnCheckerTest, TheSeventeenthVehicleOfTheLevelIsNotWatched)
{
    std::vector<RcVehicle*> vVehicles{m_pVehicle};
    // Sixteen more trucks join the fixture's own, which is index 0. They stand 8 apart along X so
    // that they do not overlap.
    for (int i = 1; i < 17; ++i)
    {
        vVehicles.push_back(AddVehicle(("Truck" + std::to_string(i)).c_str(), {8.0f * i, 0.0f, 0.75f}));
    }
    Set("Respawn when under sea level", true);
    // A sea level of 10 puts every truck, at height 0.75, under water, so being watched is all
    // that can make a difference.
    ASSERT_TRUE(Core::Testing::ReadProperties(*m_pChecker, "{[\"Sea level\"] = 10}"));
    StartChecker();
    BeginFrame();
    m_pChecker->Manage(QelGameContext::GetInstance());
    for (std::size_t i = 0; i < vVehicles.size(); ++i)
    {
        // Indices 0 to 15 respawn and index 16 does not, which fixes both the limit of sixteen and
        // that the first vehicles added are the ones kept.
        EXPECT_EQ(vVehicles[i]->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING], i < 16) << i;
    }
}
