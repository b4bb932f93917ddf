// The view camera's settings and its link to player 0's view mode: changes from the settings tree and from
// the properties reach that mode only.

#include "Common/Racing/Camera/RcViewCamera.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Camera/RcViewCameraMode.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using CameraTesting::SetProperty;
using Math::Vector3;

namespace
{

// Each test calls StartRear before it uses Rear: m_pManager is null until then, and Rear
// dereferences it without a check.
class RcViewCameraTest : public CameraTesting::CameraRig
{
protected:
    // The manager with its five views; the rear view camera.
    RcViewCamera& StartRear()
    {
        m_pManager = &MakeManager();
        AddViewCameras(*m_pManager);
        StartLevel();
        // Child 0 is the spring camera that MakeManager adds, so child 1 is the first entry of
        // AddViewCameras, "Rear". Adding another child before the views would shift this index.
        return *m_pManager->GetOwner().GetChildren()[1]->GetComponent<RcViewCamera>();
    }

    const RcViewCameraMode& Rear(std::uint8_t uPlayer) const
    {
        // The cast is unchecked; it relies on the manager holding a view mode under this index for
        // that player.
        return *static_cast<RcViewCameraMode*>(m_pManager->GetMode(E_CAMERA_MODE_REAR, uPlayer));
    }

    RcCameraModeMgr* m_pManager = nullptr;
};

TEST_F(RcViewCameraTest, TheSettingsAreDeclaredFromTheProperties)
{
    StartRear();
    const struct
    {
        const char* szKey;
        float fValue;
        float fMin;
        float fMax;
    } aCases[] = {{"Offset.x", 0.0f, 0.0f, 2147483648.0f},
                  {"Offset.z", 0.0f, 0.0f, 2147483648.0f},
                  {"Distance", 6.0f, 1.0f, 100.0f},
                  {"Yaw", Math::PI, -180.0f, 180.0f},
                  {"Pitch", Math::HALF_PI, -180.0f, 180.0f}};
    for (const auto& oCase : aCases)
    {
        // The setting is looked up by the id of its full path, for example
        // "Cameras.OtherCam.Rear.Distance", so the view camera's name is part of the key.
        const RcSettingValue* pSetting = m_pSettings->FindSetting(
            RcSettingMgr::GetSettingId(std::string("Cameras.OtherCam.Rear.") + oCase.szKey));
        // A missing setting ends the test here, because the checks below dereference the pointer.
        ASSERT_NE(pSetting, nullptr) << oCase.szKey;
        EXPECT_NEAR(pSetting->GetFloatValue(), oCase.fValue, 1e-5f) << oCase.szKey;
        EXPECT_FLOAT_EQ(pSetting->GetStep(), 0.1f) << oCase.szKey;
        EXPECT_FLOAT_EQ(pSetting->GetMin(), oCase.fMin) << oCase.szKey;
        EXPECT_FLOAT_EQ(pSetting->GetMax(), oCase.fMax) << oCase.szKey;
    }
}

// Player 1's mode keeps the values of the start.
TEST_F(RcViewCameraTest, ChangesReachPlayerZerosModeOnly)
{
    RcViewCamera& oRear = StartRear();
    EXPECT_EQ(oRear.GetLinkedMode(), &Rear(0));
    // The first half writes through the settings tree: the distance goes from 6 to 9 in the
    // component and in player 0's mode, while player 1's stays at 6.
    m_pSettings->SetFloat("Cameras.OtherCam.Rear.Distance", 9.0f);
    m_pSettings->SetFloat("Cameras.OtherCam.Rear.Offset.z", 1.5f);
    EXPECT_FLOAT_EQ(oRear.GetDistance(), 9.0f);
    EXPECT_FLOAT_EQ(Rear(0).GetEyePlacement().m_fDistance, 9.0f);
    // Only z was written, so x and y must still be 0: one component's setting leaves the other two
    // alone.
    EXPECT_EQ(Rear(0).GetOffset(), Vector3(0.0f, 0.0f, 1.5f));
    EXPECT_FLOAT_EQ(Rear(1).GetEyePlacement().m_fDistance, 6.0f);

    // The second half writes the property directly, with no setting involved, and must reach the
    // same mode.
    SetProperty(oRear, "Pitch", 1.0f);
    EXPECT_FLOAT_EQ(Rear(0).GetEyePlacement().m_fPitch, 1.0f);
    EXPECT_FLOAT_EQ(Rear(1).GetEyePlacement().m_fPitch, Math::HALF_PI);
    EXPECT_EQ(Rear(0).GetLook().m_fDistance, 0.0f) << "the manager's look triple: the anchor itself";
}

// In the editor an offset written as a property goes to its three settings.
TEST_F(RcViewCameraTest, InTheEditorTheOffsetIsMirroredComponentByComponent)
{
    RcViewCamera& oRear = StartRear();
    // The switch comes after StartRear, so the level starts outside editor mode and only the write
    // below runs in it.
    QelGameContext::GetInstance().SetEditorMode(true);
    // Three different values, so that swapped components would show.
    SetProperty(oRear, "Offset", Vector3(0.5f, 1.5f, 2.5f));
    EXPECT_FLOAT_EQ(m_pSettings->GetFloat("Cameras.OtherCam.Rear.Offset.x"), 0.5f);
    EXPECT_FLOAT_EQ(m_pSettings->GetFloat("Cameras.OtherCam.Rear.Offset.y"), 1.5f);
    EXPECT_FLOAT_EQ(m_pSettings->GetFloat("Cameras.OtherCam.Rear.Offset.z"), 2.5f);
    EXPECT_EQ(oRear.GetOffset(), Vector3(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(Rear(0).GetOffset(), Vector3(0.5f, 1.5f, 2.5f));
}

} // namespace
