/*
 * Fills one player's slot of the custom camera choice with on/off switches and indices, then
 * checks the three answers drawn from it together: the forced view, the forced scenaric camera,
 * and whether the chase camera may stay. The object is used alone, without a manager, a level or a
 * frame.
 */
#include "Common/Racing/Camera/CustomCamera.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// What a player's custom choice forces, and whether the chase camera stays free: a mode index past the
// views forces nothing yet still holds the chase camera back while the forced camera is on.
TEST(CustomCameraTest, TheChoicesForceModesAndScenaricCamerasOnlyWithinTheirRanges)
{
    struct Case
    {
        int iCam, iCamIndex, iScenaric, iScenaricIndex;
        int iForcedMode, iForcedScenaric;
        bool bChaseFree;
    };
    // A view index of -1 is no choice, so the switch at 1 with -1 still leaves the chase free.
    // Scenaric indices end at 19: 20 forces nothing, yet its switch holds the chase back.
    const Case aCases[] = {
        {0, -1, 0, 0, E_CAMERA_MODE_NONE, -1, true},
        {1, E_CAMERA_MODE_UP, 0, 0, E_CAMERA_MODE_UP, -1, false},
        {1, E_CAMERA_MODE_FALL, 0, 0, E_CAMERA_MODE_NONE, -1, false},
        {1, -1, 0, 0, E_CAMERA_MODE_NONE, -1, true},
        {0, E_CAMERA_MODE_REAR, 0, 0, E_CAMERA_MODE_NONE, -1, true},
        {0, -1, 1, 19, E_CAMERA_MODE_NONE, 19, false},
        {0, -1, 1, 20, E_CAMERA_MODE_NONE, -1, false},
        {0, -1, 0, 3, E_CAMERA_MODE_NONE, -1, true},
    };
    for (const Case& oCase : aCases)
    {
        CustomCamera oCustom;
        // Slot 1 is filled and slot 0 left at its defaults, which lets the last check show that
        // players don't share a choice.
        oCustom.m_aiCustomCam[1] = oCase.iCam;
        oCustom.m_aiCustomCamIndex[1] = oCase.iCamIndex;
        oCustom.m_aiCustomScenaric[1] = oCase.iScenaric;
        oCustom.m_aiCustomScenaricIndex[1] = oCase.iScenaricIndex;
        const std::string sCase = std::to_string(oCase.iCam) + " " + std::to_string(oCase.iCamIndex) + " " +
                                  std::to_string(oCase.iScenaric) + " " +
                                  std::to_string(oCase.iScenaricIndex);
        EXPECT_EQ(oCustom.GetForcedMode(1), oCase.iForcedMode) << sCase;
        EXPECT_EQ(oCustom.GetForcedScenaric(1), oCase.iForcedScenaric) << sCase;
        EXPECT_EQ(oCustom.LeavesChaseFree(1), oCase.bChaseFree) << sCase;
        EXPECT_EQ(oCustom.GetForcedMode(0), E_CAMERA_MODE_NONE) << "the other player keeps its own choice";
    }
}

} // namespace
