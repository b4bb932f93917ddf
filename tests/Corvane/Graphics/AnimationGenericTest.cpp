/*
 * Loads keyframe files written by the tests and samples the placement they give a node. The
 * constructor only takes the path; Load reads and checks the file, and until it succeeds there are
 * no keys and the length is 0. GetPlacement then blends the two keys around a time and holds the
 * first or last key outside their range.
 */
#include "Corvane/Graphics/AnimationGeneric.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Graphics::AnimationGeneric;

namespace
{

class AnimationGenericTest : public Core::Testing::EngineFixture
{
protected:
    void ExpectNear(const Math::Vector3& vActual, const Math::Vector3& vExpected)
    {
        EXPECT_NEAR(vActual.x, vExpected.x, 1e-4f);
        EXPECT_NEAR(vActual.y, vExpected.y, 1e-4f);
        EXPECT_NEAR(vActual.z, vExpected.z, 1e-4f);
    }
};

} // namespace

// A bonnet that lifts by 0.5 m and turns 90 degrees about X over two seconds: held before the first key
// and after the last, interpolated between them; the file is read once.
TEST_F(AnimationGenericTest, TheKeysPlaceTheNodeAtAnyTimeOfTheLength)
{
    m_oData.WriteFile("Anims/Bonnet.anm",
                      "Length = 2.5\n"
                      "Keys = { { Time = 0.5, Position = {1, 0, 0} },\n"
                      "         { Time = 2.5, Position = {1, 0, 0.5}, Rotation = {90, 0, 0} } }\n");
    // The file was written as Anims/Bonnet.anm, so finding it by this path also shows that case
    // does not matter.
    AnimationGeneric oBonnet(Core::VirtualPath("DATA:/ANIMS/BONNET.ANM"));
    EXPECT_EQ(oBonnet.GetLength(), 0.0f);
    ASSERT_EQ(oBonnet.Load(), CV_OK);
    EXPECT_FLOAT_EQ(oBonnet.GetLength(), 2.5f);
    ASSERT_EQ(oBonnet.GetKeys().size(), 2u);

    struct Case
    {
        float fTime;
        Math::Vector3 vPosition;
        Math::Vector3 vAxisY; // where the node's Y axis points
    };
    const float fHalf = 0.70710678f;
    // The keys lie 2 s apart, so 1.5 is halfway: (1.5 - 0.5) / 2 = 0.5. That gives a height of
    // 0.25 and a turn of 45 degrees, which points Y at (0, cos 45, sin 45). At the full 90 degrees
    // Y has become Z.
    const Case aCases[] = {{0.0f, {1, 0, 0}, {0, 1, 0}},
                           {0.5f, {1, 0, 0}, {0, 1, 0}},
                           {1.5f, {1, 0, 0.25f}, {0, fHalf, fHalf}},
                           {2.5f, {1, 0, 0.5f}, {0, 0, 1}},
                           {9.0f, {1, 0, 0.5f}, {0, 0, 1}}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fTime);
        const Math::Matrix34 oPlacement = oBonnet.GetPlacement(oCase.fTime);
        ExpectNear(oPlacement.GetTranslation(), oCase.vPosition);
        ExpectNear(oPlacement.GetAxisY(), oCase.vAxisY);
    }

    // The new content is valid and has length 1, so a length that is still 2.5 proves that the
    // second Load succeeded without reading again.
    m_oData.WriteFile("Anims/Bonnet.anm", "Length = 1\nKeys = { { Time = 0 } }\n");
    EXPECT_EQ(oBonnet.Load(), CV_OK);
    EXPECT_FLOAT_EQ(oBonnet.GetLength(), 2.5f);
}

// A damaged file is refused with a data check, keeps no keys and places at the identity; a missing one is
// only missing.
TEST_F(AnimationGenericTest, ADamagedFileIsRefusedAndLeavesNoKeys)
{
    // One fault per text: no length, zero length, no keys, times that go back, a time past the
    // length, a negative time, a vector with two numbers, an infinite angle, a scale that is no
    // vector, and an entry the format does not know.
    const char* aszRefused[] = {
        "Keys = { { Time = 0 } }",
        "Length = 0\nKeys = { { Time = 0 } }",
        "Length = 1\nKeys = {}",
        "Length = 1\nKeys = { { Time = 0.5 }, { Time = 0.25 } }",
        "Length = 1\nKeys = { { Time = 1.5 } }",
        "Length = 1\nKeys = { { Time = -1 } }",
        "Length = 1\nKeys = { { Time = 0, Position = {1, 2} } }",
        "Length = 1\nKeys = { { Time = 0, Rotation = {0, 0, 1/0} } }",
        "Length = 1\nKeys = { { Time = 0, Scale = 2 } }",
        "Length = 1\nKeys = { { Time = 0 } }\nLoop = true",
    };
    for (const char* szRefused : aszRefused)
    {
        SCOPED_TRACE(szRefused);
        Core::DataCheck::ClearReports();
        m_oData.WriteFile("Anims/Bad.anm", std::string(szRefused) + "\n");
        // A fresh object each round, so that no earlier result can stand in for this text's.
        AnimationGeneric oBad(Core::VirtualPath("DATA:/Anims/Bad.anm"));
        EXPECT_EQ(oBad.Load(), CV_E_FAILED);
        EXPECT_FALSE(Core::DataCheck::GetReports().empty());
        EXPECT_TRUE(oBad.GetKeys().empty());
        EXPECT_EQ(oBad.GetLength(), 0.0f);
        EXPECT_EQ(oBad.GetPlacement(0.0f).GetTranslation(), Math::Vector3());
    }
    AnimationGeneric oNone(Core::VirtualPath("DATA:/Anims/None.anm"));
    EXPECT_EQ(oNone.Load(), CV_E_MISSING);
    EXPECT_FALSE(oNone.IsLoaded());
}
