// The trackside camera: its orientation from "Pitch", "Yaw" and "Roll", its settings, and the trigger
// sphere it draws in the editor.

#include "Common/Racing/Camera/RcScenaricCamera.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

using namespace Corvane;
using CameraTesting::SetProperty;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

class RcScenaricCameraTest : public CameraTesting::CameraRig
{
protected:
    // Builds the manager and one camera named "Trackside" at (1, 2, 3) with a trigger radius of
    // 12, then starts the level. The angles are in degrees. The returned reference belongs to the
    // current rig, so it must not be used after TearDown.
    RcScenaricCamera& StartCamera(float fPitch, float fYaw, float fRoll)
    {
        RcCameraModeMgr& oManager = MakeManager();
        RcScenaricCamera& oCamera =
            AddScenaricCamera(oManager.GetOwner(), "Trackside", Vector3(1.0f, 2.0f, 3.0f), 12.0f);
        // The angles are written before StartLevel, so the camera starts with them already in
        // place.
        SetProperty(oCamera, "Pitch", fPitch);
        SetProperty(oCamera, "Yaw", fYaw);
        SetProperty(oCamera, "Roll", fRoll);
        StartLevel();
        return oCamera;
    }
};

// The camera looks along its forward axis (-Y) turned by pitch about X, the negated roll about Y and yaw
// about Z, in that order.
TEST_F(RcScenaricCameraTest, TheRotationComesFromPitchYawAndRoll)
{
    // Both axes are listed because a roll leaves the forward axis where it is and shows only in
    // the up vector. The last case fixes the order of pitch and yaw: pitch -30 lifts -Y to (0,
    // -0.866, 0.5) and yaw 180 then gives (0, 0.866, 0.5); with yaw first, z would be -0.5.
    const struct
    {
        float fPitch;
        float fYaw;
        float fRoll;
        Vector3 vForward;
        Vector3 vUp;
    } aCases[] = {
        {0.0f, 0.0f, 0.0f, Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)},
        {0.0f, 90.0f, 0.0f, Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)},
        {90.0f, 0.0f, 0.0f, Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, -1.0f, 0.0f)},
        {0.0f, 0.0f, 90.0f, Vector3(0.0f, -1.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)},
        {-30.0f, 180.0f, 0.0f, Vector3(0.0f, 0.866025f, 0.5f), Vector3(0.0f, -0.5f, 0.866025f)},
    };
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        const RcScenaricCamera& oCamera = StartCamera(oCase.fPitch, oCase.fYaw, oCase.fRoll);
        EXPECT_TRUE(IsNear(oCamera.GetRotation().Rotate(-Math::V_VECTOR3_Y), oCase.vForward, 1e-5f))
            << oCase.fPitch << " " << oCase.fYaw << " " << oCase.fRoll;
        EXPECT_TRUE(IsNear(oCamera.GetRotation().Rotate(Math::V_VECTOR3_Z), oCase.vUp, 1e-5f))
            << oCase.fPitch << " " << oCase.fYaw << " " << oCase.fRoll;
    }
}

// A setting change reads every value back and turns the camera at once.
TEST_F(RcScenaricCameraTest, ASettingChangeRebuildsTheRotation)
{
    const RcScenaricCamera& oCamera = StartCamera(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(oCamera.IsEnabled());
    // The actor's name is part of the setting key, and the value is the radius handed over by
    // StartCamera.
    EXPECT_FLOAT_EQ(m_pSettings->GetFloat("Cameras.ScenaricCam.Trackside.TriggerRadius"), 12.0f);
    m_pSettings->SetFloat("Cameras.ScenaricCam.Trackside.Yaw", -90.0f);
    m_pSettings->SetInt("Cameras.ScenaricCam.Trackside.Enabled", 0);
    // No frame runs in between. The check comes after both changes, so the read-back for "Enabled"
    // must also keep the new yaw: -90 degrees turns -Y into -X.
    EXPECT_TRUE(IsNear(oCamera.GetRotation().Rotate(-Math::V_VECTOR3_Y), Vector3(-1.0f, 0.0f, 0.0f), 1e-5f));
    EXPECT_FALSE(oCamera.IsEnabled());
}

// Only in the editor, only for an enabled camera with "DebugDraw" set: a magenta sphere of its radius.
TEST_F(RcScenaricCameraTest, TheTriggerSphereIsDrawnInTheEditorOnly)
{
    // The first case meets all three conditions and each other case drops exactly one, so a sphere
    // drawn by mistake points to the condition that was ignored.
    const struct
    {
        bool bEditor;
        bool bDebugDraw;
        bool bEnabled;
        bool bDrawn;
    } aCases[] = {{true, true, true, true},
                  {false, true, true, false},
                  {true, false, true, false},
                  {true, true, false, false}};
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        // The context is a shared instance, so each case sets the editor mode explicitly, whatever
        // the previous one used.
        QelGameContext::GetInstance().SetEditorMode(oCase.bEditor);
        RcScenaricCamera& oCamera = StartCamera(0.0f, 0.0f, 0.0f);
        SetProperty(oCamera, "DebugDraw", oCase.bDebugDraw);
        // "Enabled" is written as an integer, like its setting, while "DebugDraw" takes a bool.
        SetProperty(oCamera, "Enabled", oCase.bEnabled ? 1 : 0);
        RunFrame();
        const auto& vSpheres = Graphics::RenderUtils::GetWireSpheres();
        // An ASSERT, because the checks below index the first sphere and must not run on an empty
        // list.
        ASSERT_EQ(vSpheres.size(), oCase.bDrawn ? 1u : 0u)
            << oCase.bEditor << oCase.bDebugDraw << oCase.bEnabled;
        if (oCase.bDrawn)
        {
            EXPECT_EQ(vSpheres[0].m_vCenter, Vector3(1.0f, 2.0f, 3.0f));
            EXPECT_FLOAT_EQ(vSpheres[0].m_fRadius, 12.0f);
            EXPECT_EQ(vSpheres[0].m_oColor.r, 1.0f);
            EXPECT_EQ(vSpheres[0].m_oColor.g, 0.0f);
            EXPECT_EQ(vSpheres[0].m_oColor.b, 1.0f);
        }
    }
}

} // namespace
