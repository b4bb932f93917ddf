/*
 * Checks how a truck's wheel declares, reloads and writes back its tuning settings, where its hub
 * and mesh are placed, and how it rolls and reports its state. The fixture builds a level with one
 * truck, its rigid body and one wheel holding known values; each test then calls Init, which picks
 * who drives and, unless told otherwise, starts the body and the wheel. Settings are exercised in
 * both directions: a changed setting reloads the wheel, while an editor property or a copy writes
 * to the settings. Pose tests set the physics body and the wheel's fields directly, call
 * UpdateMeshPose and compare with a rotation or position worked out in the test. No test simulates
 * the physics world, so bodies move only when a test moves them.
 */
#include "Common/Racing/Wheel/RcPhysicWheel.h"

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/Racing/SettingsListing.h"
#include "tests/Support/Racing/TestRaceSession.h"
#include "tests/Support/Racing/TunableFixture.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Corvane;
using Corvane::Core::Testing::AddTo;
using Corvane::Core::Testing::SetProperty;
using Corvane::Math::Test::IsNear;
using Corvane::Math::Test::IsSameRotation;

namespace
{

// The settings group is the vehicle actor's name, the wheel actor's name and a class part joined
// by dots, so it must match the actor names given in SetUp. A key follows after one more dot, as
// in "Truck.Wheel_FL.RcPhysicWheel.Suspension.spring".
constexpr const char* GROUP = "Truck.Wheel_FL.RcPhysicWheel";

// A wheel "Wheel_FL" under the vehicle actor "Truck", with a settings tree; the vehicle's body is a box in
// a physics world without gravity, so that it stays where a test puts it.
class RcPhysicWheelTest : public TunableFixture
{
protected:
    void SetUp() override
    {
        TunableFixture::SetUp();
        Physics::PhysicsManagerDesc oDesc;
        oDesc.m_oParameters[Physics::PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY] = 0.0f;
        ASSERT_EQ(m_oPhysics.Create(oDesc), 0);
        m_pTruck = m_oLevel.CreateActor("Truck", nullptr);
        m_pBody = AddTo<GameServices::RigidBody>(*m_pTruck);
        // The shape and mass are filled in here because Init starts the body later, and the pose
        // tests need the physics actor that exists from then on.
        m_pBody->m_vShapes.push_back(Physics::ShapeDesc());
        m_pBody->m_vShapes.back().m_vDimensions = {2.0f, 4.0f, 1.0f};
        m_pBody->m_oBody.m_fMass = 1000.0f;
        m_pVehicle = AddTo<RcVehicle>(*m_pTruck);
        m_pWheelActor = m_oLevel.CreateActor("Wheel_FL", m_pTruck);
        m_pWheel = AddTo<RcGenericPhysicWheel>(*m_pWheelActor);
        // The tuning is set before Init, since PostObjectInit declares the settings with the
        // values the wheel holds at that moment. The grips run from 1 to 6 without a repeat, so a
        // swapped pair or component shows up in the checks.
        m_pWheel->m_vOffset = {-1.0f, -2.0f, -1.0f};
        m_pWheel->m_vPhysicToMeshOffset = {0.0f, 0.0f, 0.5f};
        // The setter is used instead of the field because it also derives the circumference, 2π ×
        // 0.5 ≈ 3.14, by which the rolled distance is divided to get the spin.
        m_pWheel->SetRadius(0.5f);
        m_pWheel->m_fSuspensionSpring = 20.0f;
        m_pWheel->m_fSuspensionDamping = 3.0f;
        m_pWheel->m_fSuspensionMaxCompression = 0.3f;
        m_pWheel->m_vNormalGrip = {1.0f, 2.0f};
        m_pWheel->m_vCollisionGrip = {3.0f, 4.0f};
        m_pWheel->m_vDriftGrip = {5.0f, 6.0f};
        m_pWheel->m_bMotorized = true;
    }
    // The wheel's level life with the vehicle driven as given: initialised, then started with its body.
    void Init(int iControl, bool bStart = true)
    {
        // The driver has to be known before PostObjectInit, which decides from it whether the
        // wheel gets settings at all.
        m_pVehicle->m_eControl = VehicleControl(iControl);
        ASSERT_EQ(m_pWheel->PostObjectInit(QelGameContext::GetInstance()), 0);
        if (bStart)
        {
            // The body starts before the wheel, so the wheel's start finds it running. Tests that
            // pass false for bStart never touch the physics actor.
            ASSERT_EQ(m_pBody->Start(QelGameContext::GetInstance()), 0);
            ASSERT_EQ(m_pWheel->Start(QelGameContext::GetInstance()), 0);
        }
    }

    // Takes the key without its group, for example "DriftGrip.y", and reads what the settings
    // hold, not what the wheel's field holds; the two can differ.
    float Setting(const char* szKey) const { return m_oSettings.GetFloat(std::string(GROUP) + "." + szKey); }

    // Members are destroyed in reverse order, so the level and the body in it go before the
    // physics world. Keep the physics manager declared ahead of the level.
    Physics::PhysicsManager m_oPhysics;
    GameServices::Level m_oLevel{"DATA:/LEVELS/WHEEL.CLM"};
    // These pointers refer to objects living in the level's actors; the fixture does not delete
    // them.
    GameServices::Actor* m_pTruck = nullptr;
    GameServices::Actor* m_pWheelActor = nullptr;
    GameServices::RigidBody* m_pBody = nullptr;
    RcVehicle* m_pVehicle = nullptr;
    RcGenericPhysicWheel* m_pWheel = nullptr;
};

} // namespace

// The full list is compared by name and order, then a sample of the entries is checked for value,
// type, step and range. The radius is deliberately absent from the list, as it is not a setting.
TEST_F(RcPhysicWheelTest, AWheelOfALocalPlayersVehicleDeclaresItsSeventeenSettingsWithItsValues)
{
    Init(VehicleControl::E_CONTROL_HUMAN);
    EXPECT_TRUE(m_pWheel->AreSettingsDeclared());
    EXPECT_EQ(ListSettings(m_oSettings, GROUP),
              (std::vector<std::string>{"Motorized", "SteeringEnabled", "Offset.x", "Offset.y", "Offset.z",
                                        "PhysicToMesh.x", "PhysicToMesh.y", "PhysicToMesh.z",
                                        "Suspension.spring", "Suspension.damping",
                                        "Suspension.maxCompression", "NormalGrip.x", "NormalGrip.y",
                                        "CollisionGrip.x", "CollisionGrip.y", "DriftGrip.x", "DriftGrip.y"}));
    struct Case
    {
        const char* szKey;
        float fValue;
        int iType;
        float fStep;
        float fMin;
        float fMax;
    };
    // This is 2 to the 31st, which a float holds exactly. Offsets may go either way from zero, so
    // they use both signs, while suspension and grip values start at 0.
    const float fRange = 2147483648.0f;
    // The two flags are declared as integers from 0 to 1 in steps of 1, so a true m_bMotorized
    // reads as 1.0 and steering, which SetUp leaves alone, as 0.0.
    const Case aCases[] = {
        {"Motorized", 1.0f, RcSettingValue::E_SETTING_TYPE_INT, 1.0f, 0.0f, 1.0f},
        {"SteeringEnabled", 0.0f, RcSettingValue::E_SETTING_TYPE_INT, 1.0f, 0.0f, 1.0f},
        {"Offset.y", -2.0f, RcSettingValue::E_SETTING_TYPE_FLOAT, 0.05f, -fRange, fRange},
        {"PhysicToMesh.z", 0.5f, RcSettingValue::E_SETTING_TYPE_FLOAT, 0.05f, -fRange, fRange},
        {"Suspension.spring", 20.0f, RcSettingValue::E_SETTING_TYPE_FLOAT, 1.0f, 0.0f, fRange},
        {"Suspension.damping", 3.0f, RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, 0.0f, fRange},
        {"Suspension.maxCompression", 0.3f, RcSettingValue::E_SETTING_TYPE_FLOAT, 0.01f, 0.0f, fRange},
        {"CollisionGrip.y", 4.0f, RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, 0.0f, fRange},
        {"DriftGrip.x", 5.0f, RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, 0.0f, fRange},
    };
    for (const Case& oCase : aCases)
    {
        const RcSettingValue* pValue =
            m_oSettings.FindSetting(RcSettingMgr::GetSettingId(std::string(GROUP) + "." + oCase.szKey));
        // Stops the test here on a missing key, because the lines below dereference the pointer.
        ASSERT_NE(pValue, nullptr) << oCase.szKey;
        EXPECT_FLOAT_EQ(Setting(oCase.szKey), oCase.fValue) << oCase.szKey;
        EXPECT_EQ(pValue->GetType(), oCase.iType) << oCase.szKey;
        EXPECT_FLOAT_EQ(pValue->GetStep(), oCase.fStep) << oCase.szKey;
        EXPECT_FLOAT_EQ(pValue->GetMin(), oCase.fMin) << oCase.szKey;
        EXPECT_FLOAT_EQ(pValue->GetMax(), oCase.fMax) << oCase.szKey;
    }
    // The body sits on the truck, not on the wheel's own actor, so this shows that the wheel
    // looked it up through its vehicle.
    EXPECT_EQ(m_pWheel->m_pRigidBody, m_pBody);
}

TEST_F(RcPhysicWheelTest, OnlyALocalPlayersVehicleHasWheelSettings)
{
    // The same wheel is initialised once per kind of driver. Having no settings is not an error:
    // PostObjectInit still returns 0, which Init asserts.
    for (int iControl : {VehicleControl::E_CONTROL_AI, VehicleControl::E_CONTROL_NETWORK})
    {
        Init(iControl, false);
        EXPECT_FALSE(m_pWheel->AreSettingsDeclared());
        EXPECT_TRUE(ListSettings(m_oSettings, GROUP).empty()) << iControl;
    }
    // Starting must not load from settings that were never declared, or the spring of 20 would be
    // overwritten.
    ASSERT_EQ(m_pWheel->Start(QelGameContext::GetInstance()), 0);
    EXPECT_FLOAT_EQ(m_pWheel->m_fSuspensionSpring, 20.0f) << "the level's value stays";

    // Editor mode is what normally triggers the write-back, so it is switched on to show that the
    // missing settings alone hold it back.
    QelGameContext::GetInstance().SetEditorMode(true);
    SetProperty(*m_pWheel, "Suspension spring", 25.0f);
    EXPECT_TRUE(ListSettings(m_oSettings, GROUP).empty()) << "no write-back without settings";

    // A wheel on an actor without a parent has no vehicle and so no body. Initialising it still
    // succeeds, and its world position falls back to the zero vector.
    GameServices::Actor* pLoose = m_oLevel.CreateActor("Loose", nullptr);
    auto* pLooseWheel = AddTo<RcGenericPhysicWheel>(*pLoose);
    ASSERT_EQ(pLooseWheel->PostObjectInit(QelGameContext::GetInstance()), 0);
    EXPECT_FALSE(pLooseWheel->AreSettingsDeclared());
    EXPECT_EQ(pLooseWheel->m_pRigidBody, nullptr);
    EXPECT_TRUE(IsNear(pLooseWheel->GetWorldPosition(), Math::Vector3()));
}

// One change reloads every value: a field changed behind the settings' back is read again too.
TEST_F(RcPhysicWheelTest, ChangingOneSettingReloadsAllOfThemAndTellsTheEditor)
{
    Init(VehicleControl::E_CONTROL_HUMAN);
    // These three fields are changed directly, which notifies nobody. The reload set off by the
    // spring then puts damping back from 99 to 3 and the motor back on, while the radius keeps
    // 0.75.
    m_pWheel->m_fSuspensionDamping = 99.0f;
    m_pWheel->m_bMotorized = false;
    m_pWheel->m_fRadius = 0.75f;
    m_oSettings.SetFloat(std::string(GROUP) + ".Suspension.spring", 40.0f);
    EXPECT_FLOAT_EQ(m_pWheel->m_fSuspensionSpring, 40.0f);
    EXPECT_FLOAT_EQ(m_pWheel->m_fSuspensionDamping, 3.0f);
    EXPECT_TRUE(m_pWheel->m_bMotorized);
    EXPECT_FLOAT_EQ(m_pWheel->m_fRadius, 0.75f) << "the radius is no setting";
    // One changed setting gives one notice to the editor, although all the values were reloaded.
    // The count is read before SteeringEnabled is changed below, which is a change of its own.
    EXPECT_EQ(GameServices::EditorNotifier::GetModifiedCount(), 1);
    EXPECT_EQ(GameServices::EditorNotifier::GetLastModified(), m_pWheelActor);

    m_oSettings.SetInt(std::string(GROUP) + ".SteeringEnabled", 1);
    EXPECT_TRUE(m_pWheel->m_bSteeringEnabled) << "loading may switch steering on whatever the axle";
    // After Stop the setting itself still takes the 10, but the wheel keeps the 40 it loaded last.
    ASSERT_EQ(m_pWheel->Stop(QelGameContext::GetInstance()), 0);
    m_oSettings.SetFloat(std::string(GROUP) + ".Suspension.spring", 10.0f);
    EXPECT_FLOAT_EQ(m_pWheel->m_fSuspensionSpring, 40.0f) << "a stopped wheel no longer listens";
}

// Covers the direction from wheel to settings, then the two setters with rules of their own:
// SetRadius, which refuses unusable values, and SetAxle, which derives steering.
TEST_F(RcPhysicWheelTest, TheEditorsChangesReachTheSettingsAndTheAxleDecidesSteering)
{
    Init(VehicleControl::E_CONTROL_HUMAN);
    SetProperty(*m_pWheel, "Suspension spring", 30.0f);
    EXPECT_FLOAT_EQ(Setting("Suspension.spring"), 20.0f) << "outside the editor nothing is written back";
    // The same 30 is set again on purpose: only the mode differs, so the write-back below is due
    // to the editor mode and not to a changed number.
    QelGameContext::GetInstance().SetEditorMode(true);
    SetProperty(*m_pWheel, "Suspension spring", 30.0f);
    SetProperty(*m_pWheel, "Drift grip", Math::Vector2(7.0f, 8.0f));
    SetProperty(*m_pWheel, "Offset", Math::Vector3(-1.5f, -2.5f, -0.5f));
    EXPECT_FLOAT_EQ(Setting("Suspension.spring"), 30.0f);
    // The last component is the telling one. Writing DriftGrip.x reloads the wheel, which puts the
    // old 6 back into y, so a y taken from the field afterwards would be stored as 6 instead of 8.
    // The same goes for Offset.z.
    EXPECT_FLOAT_EQ(Setting("DriftGrip.y"), 8.0f);
    EXPECT_FLOAT_EQ(Setting("Offset.z"), -0.5f);
    m_pWheel->SetRadius(0.6f);
    EXPECT_FLOAT_EQ(m_pWheel->m_fCircumference, Math::TWO_PI * 0.6f);
    // The suspension's ray and the spin divide by the radius: none but a positive number is one.
    const Core::Testing::QuietDataChecks oQuiet;
    // NaN is in the list because it fails every ordered comparison, so a guard written as "radius
    // <= 0" would let it through; infinity would pass a plain "radius > 0".
    for (const float fRadius : {0.0f, -0.5f, std::nanf(""), std::numeric_limits<float>::infinity()})
    {
        // Reports add up, so they are cleared for each value to show that each refusal makes
        // exactly one. A refused radius leaves both the radius and the circumference as they were.
        Core::DataCheck::ClearReports();
        m_pWheel->SetRadius(fRadius);
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u) << fRadius;
        EXPECT_FLOAT_EQ(m_pWheel->m_fRadius, 0.6f) << fRadius;
        EXPECT_FLOAT_EQ(m_pWheel->m_fCircumference, Math::TWO_PI * 0.6f) << fRadius;
    }

    struct Case
    {
        const char* szAxle;
        bool bSteers;
    };
    for (const Case& oCase : {Case{"Front", true}, Case{"Rear", false}, Case{"Center", false}})
    {
        // The enum is set by index, found as the distance from the start of its table to the named
        // entry. Going through SetAxle matters, because that is where the steering flag is
        // derived.
        Core::GenericStringEnum oAxle = m_pWheel->GetAxle();
        ASSERT_TRUE(
            oAxle.SetEntryIndex(static_cast<int>(oAxle.FindElement(oCase.szAxle) - oAxle.GetTable())));
        m_pWheel->SetAxle(oAxle);
        // Front comes first so that the flag is on when Rear is set, which shows that it is
        // switched off again as well as on.
        EXPECT_EQ(m_pWheel->m_bSteeringEnabled, oCase.bSteers) << oCase.szAxle;
    }
}

// The hub: the body's pose applied to the anchor, the mesh offset and the compression along body Z.
TEST_F(RcPhysicWheelTest, TheHubHangsBelowTheBodyByTheAnchorTheMeshOffsetAndTheCompression)
{
    Init(VehicleControl::E_CONTROL_AI);
    Physics::Actor* pBody = m_pBody->GetPhysicActor(0);
    const Math::Quaternion qTurn(Math::V_VECTOR3_Z, Math::HALF_PI);
    pBody->SetGlobalPose(Math::Matrix34(qTurn, {10.0f, 20.0f, 3.0f}));
    // In body space the hub is (-1, -2, -1 + 0.5 + 0.25) = (-1, -2, -0.25). A quarter turn about Z
    // makes that (2, -1, -0.25), and adding the body's place (10, 20, 3) gives (12, 19, 2.75).
    m_pWheel->m_fCompression = 0.25f;
    EXPECT_TRUE(IsNear(m_pWheel->GetWorldPosition(), {12.0f, 19.0f, 2.75f}, 1e-5f));

    m_pWheel->m_fLoad = 0.25f;
    EXPECT_FLOAT_EQ(m_pWheel->GetRestCompression(), 0.0f) << "no gravity in this world";
    // With no spring nothing can carry the load, so the answer is the largest float instead of the
    // result of a division by zero.
    m_pWheel->m_fSuspensionSpring = 0.0f;
    EXPECT_EQ(m_pWheel->GetRestCompression(), std::numeric_limits<float>::max());
}

// The mesh sits at the hub, turned by the body, then by the steering about the body's up axis, then spun
// about its axle by the fraction of a turn rolled (less the brake, the other way when mirrored).
TEST_F(RcPhysicWheelTest, TheMeshSpinsByTheFractionOfATurnRolled)
{
    Init(VehicleControl::E_CONTROL_AI);
    const float fCircumference = Math::TWO_PI * 0.5f;
    const Math::Quaternion qBody(Math::V_VECTOR3_Z, 0.4f);
    m_pBody->GetPhysicActor(0)->SetGlobalPose(Math::Matrix34(qBody, {5.0f, 0.0f, 2.0f}));
    // The truck's actor is moved by hand to the body's pose, since no physics step runs here to
    // carry it along.
    m_pTruck->SetWorldPos({5.0f, 0.0f, 2.0f});
    m_pTruck->SetWorldQuaternion(qBody);
    struct Case
    {
        float fRolled;
        float fBrake;
        bool bMirror;
        float fSteer;
        float fSpin; // turns about the axle after the body and the steering
    };
    // The spin is rolled distance / circumference × (1 - brake): a quarter turn with the brake at
    // 0.5 leaves 0.125, and a full brake leaves 0. One and a quarter turns must give the same
    // rotation as a quarter, and rolling backwards turns the other way.
    const Case aCases[] = {
        {0.25f * fCircumference, 0.0f, false, 0.0f, 0.25f},
        {1.25f * fCircumference, 0.0f, false, 0.0f, 0.25f},
        {-0.25f * fCircumference, 0.0f, false, 0.0f, -0.25f},
        {0.25f * fCircumference, 0.5f, false, 0.0f, 0.125f},
        {0.25f * fCircumference, 1.0f, false, 0.0f, 0.0f},
        {0.25f * fCircumference, 0.0f, false, 0.3f, 0.25f},
    };
    for (const Case& oCase : aCases)
    {
        m_pWheel->m_fRolledDistance = oCase.fRolled;
        m_pWheel->m_fBrake = oCase.fBrake;
        m_pWheel->m_bMirrorMesh = oCase.bMirror;
        m_pWheel->m_fSteerAngle = oCase.fSteer;
        m_pWheel->UpdateMeshPose();
        // The order of the product matters. Steering stands on the left, about the body's up axis
        // as it lies in the world, and the spin stands on the right, about the wheel's own X axis.
        const Math::Quaternion qExpected = Math::Quaternion(qBody.Rotate(Math::V_VECTOR3_Z), oCase.fSteer) *
                                           qBody *
                                           Math::Quaternion(Math::V_VECTOR3_X, oCase.fSpin * Math::TWO_PI);
        EXPECT_TRUE(IsSameRotation(m_pWheelActor->GetWorldQuaternion(), qExpected)) << oCase.fRolled;
        EXPECT_TRUE(IsNear(m_pWheelActor->GetWorldPos(), m_pWheel->GetWorldPosition(), 1e-5f));
    }
    // The mirrored wheel is checked apart from the table because its expected rotation has an
    // extra half turn between body and spin.
    m_pWheel->m_fRolledDistance = 0.25f * fCircumference;
    m_pWheel->m_fBrake = 0.0f;
    m_pWheel->m_fSteerAngle = 0.0f;
    m_pWheel->m_bMirrorMesh = true;
    m_pWheel->UpdateMeshPose();
    // A half turn about Z reverses the X axle, so the spin changes sign too, from 0.25 to -0.25 of
    // a turn. Seen from outside, both sides of the vehicle then roll the same way.
    const Math::Quaternion qMirrored = qBody * Math::Quaternion(Math::V_VECTOR3_Z, Math::PI) *
                                       Math::Quaternion(Math::V_VECTOR3_X, -0.25f * Math::TWO_PI);
    EXPECT_TRUE(IsSameRotation(m_pWheelActor->GetWorldQuaternion(), qMirrored)) << "turned round, spun back";
}

// A wheel going straight turns its mesh by nothing about the up axis: the mesh's rotation is, bit for bit,
// the one the composition with a zero turn gives, also for bodies whose rotation has zero components.
TEST_F(RcPhysicWheelTest, AStraightWheelsMeshTurnsExactlyAsAZeroTurnWould)
{
    Init(VehicleControl::E_CONTROL_AI);
    // The set covers no turn, turns about Z alone, whose x and y are zero, and a tilted axis. The
    // yaw of 4 radians has a half angle of 2, so its w, cos 2 ≈ -0.42, is negative.
    const Math::Quaternion aqBodies[] = {
        Math::Quaternion(), Math::Quaternion(Math::V_VECTOR3_Z, Math::HALF_PI),
        Math::Quaternion(Math::V_VECTOR3_Z, Math::PI), Math::Quaternion(Math::V_VECTOR3_Z, 4.0f),
        Math::Quaternion(Math::Vector3(0.3f, -0.2f, 1.0f), 0.7f)};
    const Math::Quaternion qMirror(Math::V_VECTOR3_Z, Math::PI);
    // With nothing rolled and no steering, the mesh's rotation depends only on the body and the
    // mirroring.
    m_pWheel->m_fRolledDistance = 0.0f;
    m_pWheel->m_fSteerAngle = 0.0f;
    for (const bool bMirror : {false, true})
    {
        for (const Math::Quaternion& qBody : aqBodies)
        {
            m_pBody->GetPhysicActor(0)->SetGlobalPose(Math::Matrix34(qBody, {5.0f, 0.0f, 2.0f}));
            m_pWheel->m_bMirrorMesh = bMirror;
            m_pWheel->UpdateMeshPose();
            // The orientation is read back from the physics actor because the trip through the
            // pose matrix may change its last bits, and the comparison below allows no tolerance.
            const Math::Quaternion qRead = m_pBody->GetPhysicActor(0)->GetGlobalOrientation();
            // The product with a zero turn is written out although it changes no angle: sums such
            // as -0.0 + 0.0 give +0.0, so it can flip the sign of a zero component. The wheel's
            // own result has to show the same signs.
            const Math::Quaternion qWheel =
                Math::Quaternion(qRead.Rotate(Math::V_VECTOR3_Z), 0.0f) * (bMirror ? qRead * qMirror : qRead);
            const Math::Quaternion qExpected = m_pTruck->GetWorldQuaternion().GetConjugate() * qWheel;
            const Math::Quaternion qLocal = m_pWheelActor->GetQuaternion();
            // Signs are compared separately because -0.0 == 0.0 holds, so the equality checks
            // below would miss a zero of the wrong sign.
            EXPECT_EQ(std::signbit(qLocal.x), std::signbit(qExpected.x)) << qBody.z << " " << bMirror;
            EXPECT_EQ(std::signbit(qLocal.y), std::signbit(qExpected.y)) << qBody.z << " " << bMirror;
            EXPECT_EQ(std::signbit(qLocal.z), std::signbit(qExpected.z)) << qBody.z << " " << bMirror;
            EXPECT_EQ(qLocal.x, qExpected.x) << qBody.z << " " << bMirror;
            EXPECT_EQ(qLocal.y, qExpected.y) << qBody.z << " " << bMirror;
            EXPECT_EQ(qLocal.z, qExpected.z) << qBody.z << " " << bMirror;
            EXPECT_EQ(qLocal.w, qExpected.w) << qBody.z << " " << bMirror;
        }
    }
}

// The vehicle's inverse is kept between frames: each new place of the vehicle gives the wheel the exact local
// position the vehicle's own matrix gives, also when the vehicle comes back to where it was.
TEST_F(RcPhysicWheelTest, TheMeshFollowsItsVehicleFromOnePlaceToTheNext)
{
    Init(VehicleControl::E_CONTROL_AI);
    struct Case
    {
        Math::Vector3 vPosition;
        float fYaw;
    };
    // The third place repeats the first, so an inverse kept from the second place would give a
    // wrong local position here.
    const Case aCases[] = {
        {{5.0f, 0.0f, 2.0f}, 0.4f}, {{7.5f, -3.0f, 2.5f}, 1.1f}, {{5.0f, 0.0f, 2.0f}, 0.4f}};
    for (const Case& oCase : aCases)
    {
        const Math::Quaternion qBody(Math::V_VECTOR3_Z, oCase.fYaw);
        m_pBody->GetPhysicActor(0)->SetGlobalPose(Math::Matrix34(qBody, oCase.vPosition));
        m_pTruck->SetWorldPos(oCase.vPosition);
        m_pTruck->SetWorldQuaternion(qBody);
        m_pWheel->UpdateMeshPose();
        // The expected value is the hub's world position taken into the truck's space by a freshly
        // computed inverse. It must match exactly, while the check in world space has a tolerance
        // for the rounding of the way back.
        const Math::Vector3 vLocal =
            m_pTruck->GetWorldMatrix().GetInverse().TransformPoint(m_pWheel->GetWorldPosition());
        EXPECT_EQ(m_pWheelActor->GetPos(), vLocal) << oCase.fYaw;
        EXPECT_TRUE(IsNear(m_pWheelActor->GetWorldPos(), m_pWheel->GetWorldPosition(), 1e-5f)) << oCase.fYaw;
    }
}

// On the grid, the rear wheels of a vehicle whose throttle is held turn at 5 m per second per unit of
// throttle; the front wheels do not, nor do rear wheels outside the countdown.
TEST_F(RcPhysicWheelTest, RearWheelsTurnOnTheGridDuringTheCountdownWithTheThrottleHeld)
{
    Init(VehicleControl::E_CONTROL_AI);
    TestRaceSession oRaceManager;
    GameServices::Actor* pRaceActor = m_oLevel.CreateActor("Race", nullptr);
    RcRace* pRace = AddTo<RcRace>(*pRaceActor);
    oRaceManager.SetCurrentRace(pRace);
    pRace->SetState(E_RACE_STATE_COUNTDOWN);
    // The wheel should gain 0.5 throttle × 5 m/s × 0.1 s = 0.25 m in one update. The frame time
    // comes from the game context, so BeginFrame must run before UpdateMeshPose.
    m_pVehicle->m_fThrottle = 0.5f;
    QelGameContext::GetInstance().BeginFrame(0.1f, false);
    m_pWheel->UpdateMeshPose();
    EXPECT_EQ(m_pWheel->m_fRolledDistance, 0.0f) << "a front wheel";
    // The field is set directly, which changes the axle without SetAxle's effect on steering.
    m_pWheel->m_eAxle = WheelAxle(WheelAxle::E_AXLE_REAR);
    m_pWheel->UpdateMeshPose();
    EXPECT_FLOAT_EQ(m_pWheel->m_fRolledDistance, 0.25f);
    pRace->SetState(E_RACE_STATE_RACING);
    // The throttle is still held and the frame time still stands, so an unchanged 0.25 shows that
    // the race state alone ends the turning.
    m_pWheel->UpdateMeshPose();
    EXPECT_FLOAT_EQ(m_pWheel->m_fRolledDistance, 0.25f);
    oRaceManager.SetCurrentRace(nullptr);
}

// After each physics step the wheel rolls by its drive speed and measures the body's velocity.
TEST_F(RcPhysicWheelTest, EachStepRollsTheWheelAndMeasuresTheBody)
{
    Init(VehicleControl::E_CONTROL_AI);
    Physics::Actor* pBody = m_pBody->GetPhysicActor(0);
    m_pWheel->m_fDriveSpeed = -6.0f;
    RcPhysicWheel& oBase = *m_pWheel;
    // The qualified call runs the base class's step alone, whatever the derived wheel overrides.
    // This first call leaves the body's present place as the one the next velocity is measured
    // from.
    oBase.RcPhysicWheel::AfterPhysicsStep(QelGameContext::GetInstance(), m_oPhysics.GetFixedStep());
    pBody->SetGlobalPosition({0.5f, 0.0f, 0.0f});
    oBase.RcPhysicWheel::AfterPhysicsStep(QelGameContext::GetInstance(), m_oPhysics.GetFixedStep());
    // A step is 1/60 s, so two steps at -6 m/s roll the wheel by -0.2 m. The body moved 0.5 m
    // within one step, which makes 0.5 × 60 = 30 m/s.
    EXPECT_FLOAT_EQ(m_pWheel->m_fRolledDistance, -0.2f);
    EXPECT_TRUE(IsNear(m_pWheel->m_vBodyVelocity, {30.0f, 0.0f, 0.0f}, 1e-3f));
}

// Fixes the wording, number formats and order of the lines, so a change to the debug text has to
// be made here as well.
TEST_F(RcPhysicWheelTest, TheDebugLinesShowContactSpeedsCompressionSurfaceAndImpulses)
{
    Init(VehicleControl::E_CONTROL_AI);
    Graphics::RenderUtils::ClearFrame();
    m_pWheel->m_bOnGround = true;
    // Speeds are shown in km/h, that is m/s × 3.6: the -10 along Y appears as 36.00 and the 1
    // along X as 3.60.
    m_pWheel->m_vBodyVelocity = {1.0f, -10.0f, 0.0f};
    // The value 0.125 is exact in binary, a tie that rounds to the even digit, hence "0.12" and
    // not "0.13". The flags 0x2000 are printed in decimal as 8192.
    m_pWheel->m_fCompression = 0.125f;
    m_pWheel->m_uSurfaceFlags = 0x2000u;
    m_pWheel->m_fSuspensionImpulse = 12.5f;
    m_pWheel->DrawDebugInfo(400.0f, 210.0f);
    const std::vector<Graphics::RenderUtils::Text2D>& vTexts = Graphics::RenderUtils::GetTexts2D();
    const char* const aszLines[] = {"ground",         "fV : 36.00",      "sV : 3.60",      "strech : 0.12",
                                    "surface : 8192", "gd imp : 12.500", "sd imp : 0.000", "fd imp : 0.000"};
    // The count is asserted first because the loop indexes aszLines by the number of texts drawn.
    // Lines are 20 apart, so the eighth stands at 210 + 7 × 20 = 350.
    ASSERT_EQ(vTexts.size(), std::size(aszLines));
    for (std::size_t i = 0; i < vTexts.size(); ++i)
    {
        EXPECT_EQ(vTexts[i].m_sText, aszLines[i]);
        EXPECT_FLOAT_EQ(vTexts[i].m_fX, 400.0f);
        EXPECT_FLOAT_EQ(vTexts[i].m_fY, 210.0f + 20.0f * static_cast<float>(i));
    }
}

// Side and axle say where a wheel sits, so the copy keeps its own, while the mirror flag is
// carried over with the tuning.
TEST_F(RcPhysicWheelTest, CopyFromTakesTheTuningButNotTheSideOrAxle)
{
    Init(VehicleControl::E_CONTROL_AI, false);
    GameServices::Actor* pOther = m_oLevel.CreateActor("Other", nullptr);
    auto* pCopy = AddTo<RcGenericPhysicWheel>(*pOther);
    // The two wheels are given a different axle and side beforehand; if they were equal, a copy
    // that took them over would go unnoticed.
    pCopy->m_eAxle = WheelAxle(WheelAxle::E_AXLE_REAR);
    m_pWheel->m_eSide = WheelSide(WheelSide::E_SIDE_LEFT);
    m_pWheel->m_bMirrorMesh = true;
    pCopy->CopyFrom(m_pWheel);
    // Copying from null must do nothing. It comes after the real copy, so the checks below would
    // also catch it resetting the values.
    pCopy->CopyFrom(nullptr);
    EXPECT_TRUE(pCopy->m_bMotorized);
    EXPECT_TRUE(IsNear(pCopy->m_vOffset, {-1.0f, -2.0f, -1.0f}));
    EXPECT_FLOAT_EQ(pCopy->m_fCircumference, Math::TWO_PI * 0.5f);
    EXPECT_FLOAT_EQ(pCopy->m_fSuspensionMaxCompression, 0.3f);
    EXPECT_FLOAT_EQ(pCopy->m_vDriftGrip.y, 6.0f);
    EXPECT_TRUE(pCopy->m_bMirrorMesh);
    EXPECT_EQ(static_cast<int>(pCopy->GetAxle()), WheelAxle::E_AXLE_REAR);
    EXPECT_EQ(static_cast<int>(pCopy->GetSide()), WheelSide::E_SIDE_CENTER);
}

// In the editor a copy's values reach the tuned wheel's settings. Each is mirrored from the source: every
// setting written reloads the wheel from its settings before the next one is written.
TEST_F(RcPhysicWheelTest, ACopyInTheEditorWritesEveryValueIntoTheSettings)
{
    Init(VehicleControl::E_CONTROL_HUMAN);
    GameServices::Actor* pOther = m_oLevel.CreateActor("Other", nullptr);
    auto* pSource = AddTo<RcGenericPhysicWheel>(*pOther);
    pSource->m_vDriftGrip = {7.0f, 8.0f};
    pSource->m_vOffset = {-1.5f, -2.5f, -0.5f};
    pSource->m_fSuspensionSpring = 30.0f;
    // Set after Init and before CopyFrom, because the copy reaches the settings only in editor
    // mode.
    QelGameContext::GetInstance().SetEditorMode(true);
    m_pWheel->CopyFrom(pSource);
    EXPECT_EQ(m_pWheel->m_vDriftGrip, Math::Vector2(7.0f, 8.0f));
    EXPECT_TRUE(IsNear(m_pWheel->m_vOffset, {-1.5f, -2.5f, -0.5f}));
    // If the values were written from the wheel's own fields, an earlier write would already have
    // reloaded the old spring of 20 over the copied 30. The field and the setting are both checked
    // because each could go wrong alone.
    EXPECT_FLOAT_EQ(m_pWheel->m_fSuspensionSpring, 30.0f);
    EXPECT_FLOAT_EQ(Setting("DriftGrip.y"), 8.0f);
    EXPECT_FLOAT_EQ(Setting("Offset.z"), -0.5f);
    EXPECT_FLOAT_EQ(Setting("Suspension.spring"), 30.0f);
}

// The group here would be "Truck.", 60 letters and ".RcPhysicWheel", 80 characters against the
// usual 28. The wheel then does without settings and leaves a data report, but its initialisation
// still returns 0.
TEST_F(RcPhysicWheelTest, NamesTooLongForTheSettingsGroupGetNoSettings)
{
    // The rename must come before Init, where the group is put together from the actors' names.
    m_pWheelActor->SetName(Core::StringId(std::string(60, 'W')));
    Init(VehicleControl::E_CONTROL_HUMAN, false);
    EXPECT_FALSE(m_pWheel->AreSettingsDeclared());
    EXPECT_FALSE(Core::DataCheck::GetReports().empty());
}
