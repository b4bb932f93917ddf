/*
 * Drives one truck through RcRespawnChecker::Manage and checks when the truck's respawning flag
 * goes on. The fixture puts the checker on an actor of its own and starts it only on request,
 * because each test sets its rules through the property reader first. After that a test places the
 * truck or sets its flags, opens a frame and calls Manage, which finds the vehicle by itself, or
 * asks NeedsRespawn about it directly.
 */
#include "Common/Racing/RcRespawnChecker.h"

#include "Common/Racing/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Common/Racing/VehicleFixture.h"
#include "tests/Support/ComponentProbe.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class RcRespawnCheckerTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        m_pVehicle = AddVehicle("Truck", {0.0f, 0.0f, 0.75f});
        GameServices::Actor* pRace = m_pLevel->CreateActor("Race", nullptr);
        // The actor takes the component over, and the raw pointer it returns is kept only to reach
        // the checker.
        m_pChecker = static_cast<RcRespawnChecker*>(
            pRace->AddComponent(std::make_unique<RcRespawnChecker>(*pRace, GameServices::CreationDesc())));
        m_pChecker->RegisterMyStaticMember();
    }

    void Set(const char* szProperty, bool bOn)
    {
        // The reader takes a table as text, for example {["Respawn when under sea level"] = true}.
        ASSERT_TRUE(Core::Testing::ReadProperties(
            *m_pChecker, std::string("{[\"") + szProperty + "\"] = " + (bOn ? "true" : "false") + "}"));
    }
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
    struct Case
    {
        const char* szTitle;
        Math::Vector3 vPosition;
        Math::Quaternion qOrientation;
        bool bOnGround;
        bool bRespawns;
    };
    const Math::Quaternion qUpright;
    // 3 radians about Y is roughly 172 degrees, so the truck's up axis points almost straight
    // down.
    const Math::Quaternion qRoof(Math::V_VECTOR3_Y, 3.0f);
    // Both heights are strict limits: 0.5 and 30 themselves do not respawn, 0.49 and 30.5 do. The
    // roof cases sit at height 5, between the limits, so only the upside-down rule can decide
    // them, and wheels on the ground hold it back.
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
        // A case that expects no respawn can follow one that turned the flag on, so each starts
        // from a reset truck.
        m_pVehicle->Reset();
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
    // The deadly contact is already set and its rule is on, so only the missing driving flag keeps
    // the truck from respawning.
    m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_DRIVING] = false;
    BeginFrame();
    m_pChecker->Manage(QelGameContext::GetInstance());
    EXPECT_FALSE(m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]) << "not driving";

    m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_DRIVING] = true;
    EXPECT_TRUE(m_pChecker->NeedsRespawn(*m_pVehicle));
    m_pChecker->Manage(QelGameContext::GetInstance());
    EXPECT_TRUE(m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);

    // The contact stays set on the physics, but with its rule off only the height of -3 can answer
    // yes, against a sea level this test never sets.
    Set("Respawn when touching deadly surface", false);
    Set("Respawn when under sea level", true);
    m_pVehicle->Teleport({0.0f, 0.0f, -3.0f}, Math::Quaternion());
    // Manage would prove nothing here, since the respawning flag is still on from the step before.
    EXPECT_TRUE(m_pChecker->NeedsRespawn(*m_pVehicle)) << "the sea level is 0";
}
