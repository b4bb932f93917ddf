// One step of a camera spring: the pull and the damping, and the clamp to the maximum extent that keeps
// the velocity.

#include "Common/Racing/Camera/CameraSpring.h"

#include <gtest/gtest.h>

namespace
{

TEST(CameraSpringTest, AStepPullsTowardTheRestValueWithinTheExtent)
{
    // Each expected pair follows from a = -10 * (measured - 2) - 2 * velocity: the value is
    // measured + velocity * 0.1 + a * 0.01 / 2, the new velocity is velocity + a * 0.1. "pulled
    // back" has a = -5, which gives 2.5 - 0.025 and -0.5. "clamped above" reaches 2.9 + 2 - 0.245
    // = 4.655, cut to 2 + 1 = 3, while its velocity stays 15.1.
    const struct
    {
        const char* szCase;
        float fVelocity;
        float fMeasured;
        float fValue;
        float fNewVelocity;
    } aCases[] = {
        // rest 2, extent 1, elasticity 10, sponginess 2, dt 0.1
        {"at rest", 0.0f, 2.0f, 2.0f, 0.0f},
        {"pulled back", 0.0f, 2.5f, 2.5f - 0.025f, -0.5f},
        {"damped", 1.0f, 2.0f, 2.0f + 0.1f - 0.01f, 0.8f},
        {"clamped above, velocity kept", 20.0f, 2.9f, 3.0f, 20.0f - 0.9f - 4.0f},
        {"clamped below", -20.0f, 1.2f, 1.0f, -20.0f + 0.8f + 4.0f},
    };
    for (const auto& oCase : aCases)
    {
        CameraSpring oSpring;
        oSpring.m_fRestValue = 2.0f;
        oSpring.m_fMaxExtent = 1.0f;
        oSpring.m_fElasticity = 10.0f;
        oSpring.m_fSponginess = 2.0f;
        oSpring.m_fVelocity = oCase.fVelocity;
        // The step starts from the measured value passed in, so m_fValue needs no setting
        // beforehand.
        oSpring.Step(0.1f, oCase.fMeasured);
        EXPECT_NEAR(oSpring.m_fValue, oCase.fValue, 1e-5f) << oCase.szCase;
        EXPECT_NEAR(oSpring.m_fVelocity, oCase.fNewVelocity, 1e-5f) << oCase.szCase;
    }
}

TEST(CameraSpringTest, AtRestTheValueIsTheRestValueAndItStands)
{
    CameraSpring oSpring;
    oSpring.m_fRestValue = 8.0f;
    oSpring.m_fValue = 3.0f;
    oSpring.m_fVelocity = -2.0f;
    oSpring.SetAtRest();
    EXPECT_EQ(oSpring.m_fValue, 8.0f);
    EXPECT_EQ(oSpring.m_fVelocity, 0.0f);
}

} // namespace
