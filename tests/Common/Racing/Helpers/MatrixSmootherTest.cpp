// The pose smoother: its first goal, the share of the way each update covers, the blend of scales and
// translations, and the overshoot of a step longer than the duration.

#include "Common/Racing/Helpers/MatrixSmoother.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Math::Matrix34;
using Math::Quaternion;
using Math::Vector3;
using Math::Test::IsNear;
using Math::Test::IsSameRotation;

namespace
{

TEST(MatrixSmootherTest, TheFirstGoalIsWhereTheSmootherStarts)
{
    MatrixSmoother oSmoother;
    oSmoother.m_fDuration = 1.0f;
    const Matrix34 oFirst(Quaternion(Math::V_VECTOR3_Z, 1.0f), Vector3(1.0f, 2.0f, 3.0f));
    oSmoother.SetGoal(oFirst);
    EXPECT_TRUE(oSmoother.m_bInitialised);
    EXPECT_TRUE(IsNear(oSmoother.m_oOutput.GetTranslation(), oFirst.GetTranslation()));
    EXPECT_TRUE(IsNear(oSmoother.m_oPrevious.GetTranslation(), oFirst.GetTranslation()));
    oSmoother.SetGoal(Matrix34());
    EXPECT_TRUE(IsNear(oSmoother.m_oOutput.GetTranslation(), oFirst.GetTranslation())) << "later goals wait";
}

// Each update covers dt / duration of what is left; past the duration it goes beyond the goal.
TEST(MatrixSmootherTest, AnUpdateCoversItsShareOfTheRemainingWay)
{
    const struct
    {
        float fDt;
        float fShare;
    } aCases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.5f}, {0.0f, 0.0f}};
    for (const auto& oCase : aCases)
    {
        MatrixSmoother oSmoother;
        oSmoother.m_fDuration = 1.0f;
        oSmoother.SetGoal(Matrix34());
        Matrix34 oGoal(Quaternion(Math::V_VECTOR3_Z, 0.8f), Vector3(10.0f, 0.0f, -4.0f));
        oGoal.SetAxisX(oGoal.GetAxisX() * 3.0f);
        oSmoother.SetGoal(oGoal);
        oSmoother.Update(oCase.fDt);
        EXPECT_TRUE(
            IsNear(oSmoother.m_oOutput.GetTranslation(), Vector3(10.0f, 0.0f, -4.0f) * oCase.fShare, 1e-4f))
            << oCase.fDt;
        EXPECT_TRUE(IsSameRotation(oSmoother.m_oOutput.GetQuaternion(),
                                   Quaternion(Math::V_VECTOR3_Z, 0.8f * oCase.fShare)))
            << oCase.fDt;
        EXPECT_NEAR(oSmoother.m_oOutput.GetScale().x, 1.0f + 2.0f * oCase.fShare, 1e-4f) << oCase.fDt;
        EXPECT_NEAR(oSmoother.m_oOutput.GetScale().y, 1.0f, 1e-5f) << oCase.fDt;
        EXPECT_TRUE(IsNear(oSmoother.m_oPrevious.GetTranslation(), Vector3())) << oCase.fDt;
    }
}

} // namespace
