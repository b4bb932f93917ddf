// The spring camera's tuning: its properties in degrees and radians, its sixteen settings (declared from the
// properties, read back on a change), and its field-of-view delays, which are rates.

#include "Common/Racing/Camera/RcSpringCamera.h"

#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using CameraTesting::SetProperty;
using Core::Testing::ComponentProbe;
using Core::Testing::Make;

namespace
{

class RcSpringCameraTest : public CameraTesting::CameraRig
{
protected:
    void TearDown() override
    {
        GameServices::EditorNotifier::ClearRecord();
        CameraRig::TearDown();
    }

    const RcSettingValue& Setting(const char* szKey) const
    {
        const RcSettingValue* pSetting = m_pSettings->FindSetting(
            RcSettingMgr::GetSettingId(std::string("Cameras.SpringCam.Spring.") + szKey));
        EXPECT_NE(pSetting, nullptr) << szKey;
        return *pSetting;
    }
};

// Angles are shown and set in degrees and kept in radians; the other spring values are kept as given.
TEST_F(RcSpringCameraTest, AnglePropertiesAreKeptInRadiansAndReadBackInDegrees)
{
    struct AngleCase
    {
        const char* szProperty;
        float fDegrees;
        float (*pfnStored)(const RcSpringCamera&);
        float fStored;
    };
    const AngleCase aCases[] = {
        {"Pitch Target Value", 180.0f,
         [](const RcSpringCamera& o) { return o.GetPitchSpring().m_fRestValue; }, Math::PI},
        {"Pitch MaxExtent", 90.0f, [](const RcSpringCamera& o) { return o.GetPitchSpring().m_fMaxExtent; },
         Math::HALF_PI},
        {"Yaw Target Value", -45.0f, [](const RcSpringCamera& o) { return o.GetYawSpring().m_fRestValue; },
         -0.785398185f},
        {"Yaw MaxExtent", 30.0f, [](const RcSpringCamera& o) { return o.GetYawSpring().m_fMaxExtent; },
         0.523598790f},
        {"Focale normale", 70.0f, [](const RcSpringCamera& o) { return o.GetFocalNormal(); }, 1.22173047f},
        {"Focale boosted", 85.0f, [](const RcSpringCamera& o) { return o.GetFocalBoosted(); }, 1.48352981f},
        {"Distance Target Value", 8.0f,
         [](const RcSpringCamera& o) { return o.GetDistanceSpring().m_fRestValue; }, 8.0f},
        {"Distance MaxExtent", 3.0f,
         [](const RcSpringCamera& o) { return o.GetDistanceSpring().m_fMaxExtent; }, 3.0f},
    };
    for (const AngleCase& oCase : aCases)
    {
        ComponentProbe oProbe(&Make<RcSpringCamera>);
        oProbe.Set<float>(oCase.szProperty, oCase.fDegrees);
        EXPECT_FLOAT_EQ(oCase.pfnStored(oProbe.As<RcSpringCamera>()), oCase.fStored) << oCase.szProperty;
        EXPECT_FLOAT_EQ(oProbe.Read<float>(oCase.szProperty), oCase.fDegrees) << oCase.szProperty;
    }
}

// The delays are rates in degrees per second, kept as entered (not turned into radians like the fields of
// view), whatever the fields of view are.
TEST_F(RcSpringCameraTest, FieldOfViewDelaysAreRatesKeptAsEntered)
{
    for (const float fDelay : {10.0f, 0.5f, 0.0f})
    {
        ComponentProbe oProbe(&Make<RcSpringCamera>);
        oProbe.Set<float>("Focale normale", 70.0f);
        oProbe.Set<float>("Focale boosted", 85.0f);
        oProbe.Set<float>("Focale change delay", fDelay);
        oProbe.Set<float>("Focale restore delay", fDelay * 2.0f);
        const RcSpringCamera& oCamera = oProbe.As<RcSpringCamera>();
        EXPECT_EQ(oCamera.GetChangeDelay(), fDelay);
        EXPECT_EQ(oCamera.GetRestoreDelay(), fDelay * 2.0f);
        EXPECT_EQ(oProbe.Read<float>("Focale change delay"), fDelay);
        EXPECT_EQ(oProbe.Read<float>("Focale restore delay"), fDelay * 2.0f);
    }
}

// Each property's value at declaration, in degrees for the angles, with the step and the range of its key.
TEST_F(RcSpringCameraTest, TheSettingsAreDeclaredFromTheProperties)
{
    MakeManager();
    StartLevel();
    struct SettingCase
    {
        const char* szKey;
        float fValue;
        float fStep;
        float fMin;
        float fMax;
    };
    const SettingCase aCases[] = {
        {"Pitch.TargetValue", 20.0f, 0.1f, -90.0f, 90.0f},
        {"Pitch.Elasticity", 40.0f, 0.1f, 0.0f, 1000.0f},
        {"Pitch.MaxExtent", 30.0f, 0.1f, 0.0f, 1000.0f},
        {"Yaw.TargetValue", 0.0f, 0.1f, -90.0f, 90.0f},
        {"Distance.TargetValue", 8.0f, 0.1f, -900.0f, 900.0f},
        {"Distance.Elasticity", 40.0f, 10.0f, 0.0f, 1000.0f},
        {"Distance.Sponginess", 12.0f, 5.0f, 0.0f, 1000.0f},
        {"Focale.normal", 70.0f, 0.1f, 10.0f, 180.0f},
        {"Focale.boosted", 90.0f, 0.1f, 10.0f, 180.0f},
        {"Focale.changeDelay", 0.0f, 0.01f, 0.0f, 10.0f},
        {"Focale.restoreDelay", 0.0f, 0.01f, 0.0f, 10.0f},
    };
    for (const SettingCase& oCase : aCases)
    {
        const RcSettingValue& oSetting = Setting(oCase.szKey);
        EXPECT_EQ(oSetting.GetType(), RcSettingValue::E_SETTING_TYPE_FLOAT) << oCase.szKey;
        EXPECT_NEAR(oSetting.GetFloatValue(), oCase.fValue, 1e-4f) << oCase.szKey;
        EXPECT_FLOAT_EQ(oSetting.GetStep(), oCase.fStep) << oCase.szKey;
        EXPECT_FLOAT_EQ(oSetting.GetMin(), oCase.fMin) << oCase.szKey;
        EXPECT_FLOAT_EQ(oSetting.GetMax(), oCase.fMax) << oCase.szKey;
    }
}

// A change in the settings tree reaches the fields, angles back in radians, rates as they are, and tells the
// editor.
TEST_F(RcSpringCameraTest, ASettingChangeIsReadBack)
{
    RcSpringCamera& oSpring = GetSpringCameraOf(MakeManager());
    StartLevel();
    m_pSettings->SetFloat("Cameras.SpringCam.Spring.Focale.changeDelay", 2.0f);
    EXPECT_FLOAT_EQ(oSpring.GetChangeDelay(), 2.0f);
    m_pSettings->SetFloat("Cameras.SpringCam.Spring.Focale.boosted", 110.0f);
    EXPECT_FLOAT_EQ(oSpring.GetFocalBoosted(), 110.0f * Math::DEG_TO_RAD);
    EXPECT_FLOAT_EQ(oSpring.GetChangeDelay(), 2.0f);
    m_pSettings->SetFloat("Cameras.SpringCam.Spring.Pitch.TargetValue", -45.0f);
    EXPECT_FLOAT_EQ(oSpring.GetPitchSpring().m_fRestValue, -45.0f * Math::DEG_TO_RAD);
    EXPECT_EQ(GameServices::EditorNotifier::GetModifiedCount(), 3);
    EXPECT_EQ(GameServices::EditorNotifier::GetLastModified(), &oSpring.GetOwner());
}

// After its stop the camera hears no change; without a settings manager it keeps its properties.
TEST_F(RcSpringCameraTest, WithoutSettingsThePropertiesStay)
{
    RcSpringCamera& oSpring = GetSpringCameraOf(MakeManager());
    StartLevel();
    m_pLevel->StopActors();
    m_pSettings->SetFloat("Cameras.SpringCam.Spring.Distance.TargetValue", 3.0f);
    EXPECT_FLOAT_EQ(oSpring.GetDistanceSpring().m_fRestValue, 8.0f);

    TearDown();
    SetUp();
    g_pRcSettingMgr = nullptr;
    RcSpringCamera& oLone = GetSpringCameraOf(MakeManager());
    StartLevel();
    EXPECT_FALSE(oLone.AreSettingsDeclared());
    EXPECT_FLOAT_EQ(oLone.GetDistanceSpring().m_fRestValue, 8.0f);
    EXPECT_FLOAT_EQ(oLone.GetPitchSpring().m_fRestValue, 20.0f * Math::DEG_TO_RAD);
}

// In the editor a property write goes to its setting too, in the property's unit.
TEST_F(RcSpringCameraTest, InTheEditorPropertiesAreMirroredInDegrees)
{
    RcSpringCamera& oSpring = GetSpringCameraOf(MakeManager());
    StartLevel();
    QelGameContext::GetInstance().SetEditorMode(true);
    SetProperty<float>(oSpring, "Yaw Target Value", 12.5f);
    EXPECT_FLOAT_EQ(Setting("Yaw.TargetValue").GetFloatValue(), 12.5f);
    EXPECT_FLOAT_EQ(oSpring.GetYawSpring().m_fRestValue, 12.5f * Math::DEG_TO_RAD);
}

} // namespace
