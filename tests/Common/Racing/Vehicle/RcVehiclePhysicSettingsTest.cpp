/*
 * Checks how a vehicle's physics settings travel between the component's fields, the settings tree
 * of the tuning menu, the editor and the wheels. SetUp fills the fields of a "Truck", and Run
 * takes the components through PostObjectInit and Start, which for a human driver declares the
 * fields as settings under GROUP. Later changes are followed in both directions: a change in the
 * tree reloads the fields, and a property changed in editor mode is written to the tree. Fields,
 * wheels and the actor's name must be ready before Run, because the component reads them there.
 */
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"

#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/SettingsListing.h"
#include "tests/Support/Racing/TunableFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using Corvane::Core::Testing::AddTo;

namespace
{

// The actor's name followed by ".PhysicSettings". It fits the keys as long as SetUp calls the
// actor "Truck".
constexpr const char* GROUP = "Truck.PhysicSettings";

// The physics settings of the vehicle actor "Truck" (a 1,200 kg body, the vehicle physics and a vehicle
// component) with the settings tree the game makes; wheels are added as the test needs them.
class RcVehiclePhysicSettingsTest : public TunableFixture
{
protected:
    // The fields get their values here, before any test calls Run, since the settings are declared
    // with the values the fields hold at that moment.
    void SetUp() override
    {
        TunableFixture::SetUp();
        m_pTruck = m_oLevel.CreateActor("Truck", nullptr);
        m_pBody = AddTo<GameServices::RigidBody>(*m_pTruck);
        // The settings component reads this mass into m_fBodyMass while it starts, so the tests
        // expect 1200 there as well.
        m_pBody->m_oBody.m_fMass = 1200.0f;
        m_pPhysic = AddTo<RcEngineVehiclePhysic>(*m_pTruck);
        m_pSettings = AddTo<RcVehiclePhysicSettings>(*m_pTruck);
        m_pVehicle = AddTo<RcVehicle>(*m_pTruck);
        m_pSettings->m_vMassSize = {2.5f, 7.0f, 3.0f};
        m_pSettings->m_fAntiRollSpring = 4.0f;
        m_pSettings->m_fGripScaling = 1.0f;
        m_pSettings->m_fMaxNormalRatio = 2.0f;
        m_pSettings->m_fStabilityControl = 0.5f;
        m_pSettings->m_bDebugInfo = true;
        m_pSettings->m_fDriftRatioMax = 8.0f;
        // Four parallel lists with one entry per surface: index 1 is "$SAND" with a top speed of
        // 80, a grip factor of 0.7 and a noise of 1. The index ends the setting's key, so the 80
        // is found at "MaterialMaxSpeed.1".
        m_pSettings->m_vSurfaceId = {"$GROUND", "$SAND"};
        m_pSettings->m_vSurfaceMaxSpeed = {300.0f, 80.0f};
        m_pSettings->m_vSurfaceGripFactor = {1.0f, 0.7f};
        m_pSettings->m_vSurfaceNoise = {0.0f, 1.0f};
    }
    // The wheels are child actors of the truck and their order of creation counts, because the
    // last front wheel gives the front end of the wheel base. fOffsetY is the place along the
    // vehicle; the tests put front wheels at negative Y.
    RcGenericPhysicWheel* AddWheel(const char* szName, int iAxle, float fOffsetY)
    {
        GameServices::Actor* pActor = m_oLevel.CreateActor(szName, m_pTruck);
        auto* pWheel = AddTo<RcGenericPhysicWheel>(*pActor);
        pWheel->m_eAxle = WheelAxle(iAxle);
        pWheel->m_vOffset = {0.0f, fOffsetY, -1.0f};
        return pWheel;
    }

    // The level's life of the truck's components with the vehicle driven as given.
    void Run(int iControl)
    {
        // Written straight into the field and not through SetControl. It has to come first because
        // it decides whether settings are declared. The vehicle component itself is neither
        // initialised nor started here.
        m_pVehicle->m_eControl = VehicleControl(iControl);
        Game::GameContext& oContext = QelGameContext::GetInstance();
        // Both components finish PostObjectInit before either one starts, the physics ahead of its
        // settings in both rounds. A failed ASSERT returns from Run alone; the calling test goes
        // on after it.
        ASSERT_EQ(m_pPhysic->PostObjectInit(oContext), 0);
        ASSERT_EQ(m_pSettings->PostObjectInit(oContext), 0);
        ASSERT_EQ(m_pPhysic->Start(oContext), 0);
        ASSERT_EQ(m_pSettings->Start(oContext), 0);
    }

    // Takes the key without its group: "MassSize.y" is read as "Truck.PhysicSettings.MassSize.y".
    float Setting(const std::string& sKey) const
    {
        return m_oSettings.GetFloat(std::string(GROUP) + "." + sKey);
    }

    // The level creates the truck and its wheels. The pointers below are borrowed and are not
    // deleted here.
    GameServices::Level m_oLevel{"DATA:/LEVELS/SETTINGS.CLM"};
    GameServices::Actor* m_pTruck = nullptr;
    GameServices::RigidBody* m_pBody = nullptr;
    RcEngineVehiclePhysic* m_pPhysic = nullptr;
    RcVehiclePhysicSettings* m_pSettings = nullptr;
    RcVehicle* m_pVehicle = nullptr;
};

} // namespace

// The keys are compared as one ordered list, so a setting that is added, lost or moved fails the
// test. Six vectors of three axes and 29 single keys make 47 settings, the count the editor test
// expects too.
TEST_F(RcVehiclePhysicSettingsTest, ALocalPlayersVehicleDeclaresEverySettingInOrderWithTheLevelsValues)
{
    Run(VehicleControl::E_CONTROL_HUMAN);
    EXPECT_TRUE(m_pSettings->AreSettingsDeclared());
    std::vector<std::string> vExpected;
    for (const char* szVector : {"MassSize", "GroundAngularDamping", "AirAngularDamping",
                                 "GroundLinearDamping", "GroundLinearDampingMax", "AirLinearDamping"})
    {
        for (const char* szAxis : {".x", ".y", ".z"})
        {
            vExpected.push_back(std::string(szVector) + szAxis);
        }
    }
    // The numbered material keys close the list and depend on the list lengths from SetUp: two
    // entries give ".0" and ".1".
    for (const char* szKey : {"GroundLinearDampingSpeedMax",
                              "AntiPitchSpring",
                              "AntiSpinSpring",
                              "AntiSpinStartAngle",
                              "AntiRollSpring",
                              "AntiSwayBars",
                              "StickAccel",
                              "AirStickAccel",
                              "SideSlip",
                              "GripScaling",
                              "MaxNormalRatio",
                              "DriftBrakeQuantity",
                              "AiSideGripScaling",
                              "CollisionGripDelay",
                              "AutoIncline",
                              "DebugInfo",
                              "MaxIncline",
                              "StabilityControl",
                              "DriftRecoveryDelay",
                              "DriftRecoveryRatio",
                              "DriftStartRatio",
                              "Drift.MinRatio",
                              "Drift.MaxRatio",
                              "MaterialGripFactor.0",
                              "MaterialGripFactor.1",
                              "MaterialMaxSpeed.0",
                              "MaterialMaxSpeed.1",
                              "MaterialNoise.0",
                              "MaterialNoise.1"})
    {
        vExpected.push_back(szKey);
    }
    EXPECT_EQ(ListSettings(m_oSettings, GROUP), vExpected);
    EXPECT_FLOAT_EQ(Setting("MassSize.y"), 7.0f);
    EXPECT_FLOAT_EQ(Setting("AntiRollSpring"), 4.0f);
    // A bool is held as an int setting, so true reads back as 1.
    EXPECT_EQ(m_oSettings.GetInt(std::string(GROUP) + ".DebugInfo"), 1);
    EXPECT_FLOAT_EQ(Setting("MaterialMaxSpeed.1"), 80.0f);
    struct Case
    {
        const char* szKey;
        int iType;
        float fStep;
        float fMin;
        float fMax;
    };
    // 2^31 is a power of two and therefore exact in a float. It is the expected bound where a
    // setting has no tighter one.
    const float fRange = 2147483648.0f;
    // The rows sample different kinds of range: open above zero, open on both sides as for the air
    // damping, limited above as at 89 or 55, a switch from 0 to 1, and the material lists.
    const Case aCases[] = {
        {"MassSize.z", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, 0.0f, fRange},
        {"AirLinearDamping.x", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, -fRange, fRange},
        {"AntiSpinSpring", RcSettingValue::E_SETTING_TYPE_FLOAT, 1.0f, 0.0f, fRange},
        {"AntiSpinStartAngle", RcSettingValue::E_SETTING_TYPE_FLOAT, 1.0f, 0.0f, 89.0f},
        {"SideSlip", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.001f, 0.0f, fRange},
        {"AutoIncline", RcSettingValue::E_SETTING_TYPE_INT, 1.0f, 0.0f, 1.0f},
        {"MaxIncline", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, 0.0f, 55.0f},
        {"DriftStartRatio", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, 0.0f, 1.0f},
        {"Drift.MaxRatio", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.1f, 0.0f, 200.0f},
        {"MaterialGripFactor.1", RcSettingValue::E_SETTING_TYPE_FLOAT, 0.05f, 0.0f, 10.0f},
        {"MaterialMaxSpeed.0", RcSettingValue::E_SETTING_TYPE_FLOAT, 1.0f, 0.0f, 1000.0f},
        {"MaterialNoise.1", RcSettingValue::E_SETTING_TYPE_FLOAT, 1.0f, 0.0f, 3.0f},
    };
    for (const Case& oCase : aCases)
    {
        // A setting is looked up by an id made from its full key. The ASSERT has to precede the
        // checks below, which read through the pointer.
        const RcSettingValue* pValue =
            m_oSettings.FindSetting(RcSettingMgr::GetSettingId(std::string(GROUP) + "." + oCase.szKey));
        ASSERT_NE(pValue, nullptr) << oCase.szKey;
        EXPECT_EQ(pValue->GetType(), oCase.iType) << oCase.szKey;
        EXPECT_FLOAT_EQ(pValue->GetStep(), oCase.fStep) << oCase.szKey;
        EXPECT_FLOAT_EQ(pValue->GetMin(), oCase.fMin) << oCase.szKey;
        EXPECT_FLOAT_EQ(pValue->GetMax(), oCase.fMax) << oCase.szKey;
    }
}

// The driver decides about the tree, not about the values: without settings the fields stay as
// SetUp left them, and the mass is still read from the body.
TEST_F(RcVehiclePhysicSettingsTest, AComputerDrivenVehicleHasNoSettingsAndKeepsItsValues)
{
    Run(VehicleControl::E_CONTROL_AI);
    EXPECT_FALSE(m_pSettings->AreSettingsDeclared());
    EXPECT_TRUE(ListSettings(m_oSettings, GROUP).empty());
    EXPECT_FLOAT_EQ(m_pSettings->m_fAntiRollSpring, 4.0f);
    EXPECT_FLOAT_EQ(m_pSettings->m_fBodyMass, 1200.0f) << "the values are applied all the same";
}

// Tuning GripScaling in the menu reloads every value (a field changed behind the settings' back too; a
// list keeps its length) and tells the editor the truck changed.
TEST_F(RcVehiclePhysicSettingsTest, ChangingOneSettingReloadsEveryValueAndTellsTheEditor)
{
    Run(VehicleControl::E_CONTROL_HUMAN);
    // The next writes bypass the tree, which still holds 4 for the spring and 1 for the debug
    // flag. The reload that GripScaling sets off therefore undoes them.
    m_pSettings->m_fAntiRollSpring = 99.0f;
    m_pSettings->m_bDebugInfo = false;
    // The list now has three entries while the tree has keys for 0 and 1. The reload goes by the
    // length of the list, so it asks for ".2" as well and the 2.0 becomes 0.
    m_pSettings->m_vSurfaceNoise.push_back(2.0f);
    m_pSettings->m_fBrakeHandbrakeDriftRatio = 0.6f;
    m_oSettings.SetFloat(std::string(GROUP) + ".GripScaling", 1.5f);
    EXPECT_FLOAT_EQ(m_pSettings->m_fGripScaling, 1.5f);
    EXPECT_FLOAT_EQ(m_pSettings->m_fAntiRollSpring, 4.0f);
    EXPECT_TRUE(m_pSettings->m_bDebugInfo);
    ASSERT_EQ(m_pSettings->m_vSurfaceNoise.size(), 3u);
    EXPECT_FLOAT_EQ(m_pSettings->m_vSurfaceNoise[1], 1.0f);
    EXPECT_FLOAT_EQ(m_pSettings->m_vSurfaceNoise[2], 0.0f) << "a setting that does not exist reads 0";
    EXPECT_FLOAT_EQ(m_pSettings->m_fBrakeHandbrakeDriftRatio, 0.6f) << "no setting";
    // One SetFloat gives one notification although the reload writes many fields, and the
    // declarations in Run gave none.
    EXPECT_EQ(GameServices::EditorNotifier::GetModifiedCount(), 1);
    EXPECT_EQ(GameServices::EditorNotifier::GetLastModified(), m_pTruck);

    // The tree is still there after Stop and can still be changed, so the component has to end its
    // listening itself.
    ASSERT_EQ(m_pSettings->Stop(QelGameContext::GetInstance()), 0);
    m_oSettings.SetFloat(std::string(GROUP) + ".GripScaling", 3.0f);
    EXPECT_FLOAT_EQ(m_pSettings->m_fGripScaling, 1.5f) << "a stopped component no longer listens";
}

TEST_F(RcVehiclePhysicSettingsTest, TheEditorsChangesReachTheSettingsExceptTheThreeThatAreNone)
{
    Run(VehicleControl::E_CONTROL_HUMAN);
    QelGameContext::GetInstance().SetEditorMode(true);
    using Core::Testing::SetProperty;
    // Properties go by their editor names, which differ from the setting keys: "Surface grip
    // factor" arrives at "MaterialGripFactor.0" and ".1", and one "Mass size" fills three
    // settings.
    SetProperty(*m_pSettings, "Anti roll spring", 6.0f);
    SetProperty(*m_pSettings, "Mass size", Math::Vector3(1.0f, 2.0f, 3.0f));
    SetProperty(*m_pSettings, "Surface grip factor", Corvane::vector<float>{0.5f, 0.25f});
    SetProperty(*m_pSettings, "Auto incline (for bikes)", true);
    SetProperty(*m_pSettings, "BrakeHandbrake drift ratio", 0.3f);
    SetProperty(*m_pSettings, "Wheeling (for bikes)", 2.0f);
    SetProperty(*m_pSettings, "Surface Id", Corvane::vector<std::string>{"$DIRT"});
    EXPECT_FLOAT_EQ(Setting("AntiRollSpring"), 6.0f);
    EXPECT_FLOAT_EQ(Setting("MassSize.z"), 3.0f);
    EXPECT_FLOAT_EQ(Setting("MaterialGripFactor.1"), 0.25f);
    EXPECT_EQ(m_oSettings.GetInt(std::string(GROUP) + ".AutoIncline"), 1);
    EXPECT_EQ(ListSettings(m_oSettings, GROUP).size(), 47u) << "no setting made for the other three";
    // Run made two flags and the new list has a single name, so a table rebuilt at once would have
    // one entry.
    EXPECT_EQ(m_pSettings->m_auSurfaceFlags.size(), 2u)
        << "new surface names count from the next initialisation";
}

// Each surface name gives its flags: the engine's, and the race line's bit for a "$LINE" name.
TEST_F(RcVehiclePhysicSettingsTest, TheSurfaceTableTakesTheFlagsOfEachSurfaceName)
{
    // Five names stand against two grip factors: the lists may differ in length, and the flags
    // follow the names.
    m_pSettings->m_vSurfaceId = {"$GROUND", "Road$LINE", "$SAND", "$WALL", "$LINE"};
    m_pSettings->m_vSurfaceGripFactor = {1.0f, 0.8f};
    Run(VehicleControl::E_CONTROL_AI);
    // The last value combines the first two: 0x20 | 0x20000 = 0x20020. The table is filled for a
    // computer driver too, without any declared settings.
    EXPECT_EQ(m_pSettings->m_auSurfaceFlags,
              (Corvane::vector<std::uint32_t>{0x20u, 0x20000u, 0x2000u, 0x80u, 0x20020u}));
    EXPECT_EQ(m_pSettings->m_vSurfaceGripFactor.size(), 2u) << "the later entries have no grip factor";
}

// Every wheel gets a fourth of the body: the fraction, the suspension acting per unit of body mass. The wheel
// base runs from the last front wheel to the last rear one; a centre wheel stands in for a missing one.
TEST_F(RcVehiclePhysicSettingsTest, TheWheelsGetTheirShareAndTheWheelBaseComesFromTheFrontAndRearWheels)
{
    // The base is the rear Y less the front Y: 2.5 - (-1.5) = 4. The first front wheel would give
    // 4.5, and the centre wheel in place of the rear one 2.
    RcGenericPhysicWheel* pFront = AddWheel("Wheel_F", WheelAxle::E_AXLE_FRONT, -2.0f);
    RcGenericPhysicWheel* pCentre = AddWheel("Wheel_C", WheelAxle::E_AXLE_CENTER, 0.5f);
    RcGenericPhysicWheel* pRear = AddWheel("Wheel_R", WheelAxle::E_AXLE_REAR, 2.5f);
    RcGenericPhysicWheel* pFront2 = AddWheel("Wheel_F2", WheelAxle::E_AXLE_FRONT, -1.5f);
    Run(VehicleControl::E_CONTROL_AI);
    for (const RcGenericPhysicWheel* pWheel : {pFront, pCentre, pRear, pFront2})
    {
        // The load is a fraction and not the 300 kg that 1200 / 4 would give.
        EXPECT_FLOAT_EQ(pWheel->m_fLoad, 0.25f);
        EXPECT_FLOAT_EQ(pWheel->m_fMaxNormalRatio, 2.0f);
        EXPECT_FLOAT_EQ(pWheel->m_fStabilityControl, 0.5f);
    }
    EXPECT_FLOAT_EQ(m_pSettings->m_fWheelBase, 4.0f) << "the last front wheel to the rear one";
    EXPECT_FLOAT_EQ(m_pPhysic->GetWheelBase(), 4.0f);
    EXPECT_FLOAT_EQ(m_pSettings->m_fBodyMass, 1200.0f);

    // The former rear wheel joins the front ones but is not the last of them, so Wheel_F2 still
    // counts and the centre wheel gives 0.5 - (-1.5) = 2. ApplyToWheels repeats the work without a
    // new start.
    pRear->m_eAxle = WheelAxle(WheelAxle::E_AXLE_FRONT);
    m_pSettings->ApplyToWheels();
    EXPECT_FLOAT_EQ(m_pSettings->m_fWheelBase, 2.0f)
        << "the centre wheel, met before any rear one, is the rear";
    // With four front wheels there is no rear end to measure to, and the base falls back to 1
    // instead of keeping the 2 of the call before.
    for (RcGenericPhysicWheel* pWheel : {pFront, pCentre, pFront2})
    {
        pWheel->m_eAxle = WheelAxle(WheelAxle::E_AXLE_FRONT);
    }
    m_pSettings->ApplyToWheels();
    EXPECT_FLOAT_EQ(m_pSettings->m_fWheelBase, 1.0f) << "no rear wheel";
}

// Having no wheels is no failure: Run still expects 0 from every step, and the mass is read
// although no wheel can take a share of it.
TEST_F(RcVehiclePhysicSettingsTest, WithoutWheelsNothingIsTouchedAndTheWheelBaseIsAMetre)
{
    Run(VehicleControl::E_CONTROL_HUMAN);
    EXPECT_FLOAT_EQ(m_pSettings->m_fWheelBase, 1.0f);
    EXPECT_FLOAT_EQ(m_pSettings->m_fBodyMass, 1200.0f);
}

// The showroom's copy: every value through the setters but the surface names, the bike's wheeling and the
// debug display, then the wheels.
TEST_F(RcVehiclePhysicSettingsTest, CopyFromTakesTheTuningButNotTheSurfaceNames)
{
    // The second actor has the settings component alone, and neither component has been started,
    // so the copy works on plain fields.
    GameServices::Actor* pCar = m_oLevel.CreateActor("Car", nullptr);
    auto* pCopy = AddTo<RcVehiclePhysicSettings>(*pCar);
    pCopy->m_vSurfaceId = {"$DIRT"};
    m_pSettings->m_fWheeling = 3.0f;
    m_pSettings->m_fBrakeHandbrakeDriftRatio = 0.4f;
    pCopy->CopyFrom(m_pSettings);
    // A null source is accepted and changes nothing: the checks below still find the values of the
    // first copy.
    pCopy->CopyFrom(nullptr);
    EXPECT_EQ(pCopy->m_vSurfaceId, (Corvane::vector<std::string>{"$DIRT"}));
    EXPECT_EQ(pCopy->m_vSurfaceMaxSpeed, m_pSettings->m_vSurfaceMaxSpeed);
    EXPECT_EQ(pCopy->m_vSurfaceNoise, m_pSettings->m_vSurfaceNoise);
    EXPECT_FLOAT_EQ(pCopy->m_vMassSize.y, 7.0f);
    EXPECT_FLOAT_EQ(pCopy->m_fAntiRollSpring, 4.0f);
    EXPECT_FLOAT_EQ(pCopy->m_fDriftRatioMax, 8.0f);
    EXPECT_FLOAT_EQ(pCopy->m_fBrakeHandbrakeDriftRatio, 0.4f);
    EXPECT_FALSE(pCopy->m_bDebugInfo);
    EXPECT_FLOAT_EQ(pCopy->m_fWheeling, 0.0f);
}

TEST_F(RcVehiclePhysicSettingsTest, ATooLongActorNameGetsNoSettings)
{
    // Renamed before Run because the group is named after the actor when the settings are
    // declared; 90 characters and ".PhysicSettings" make 105. Run still expects every step to
    // succeed, so the failure shows in the DataCheck report and in AreSettingsDeclared.
    m_pTruck->SetName(Core::StringId(std::string(90, 'T')));
    Run(VehicleControl::E_CONTROL_HUMAN);
    EXPECT_FALSE(m_pSettings->AreSettingsDeclared());
    EXPECT_FALSE(Core::DataCheck::GetReports().empty());
}
