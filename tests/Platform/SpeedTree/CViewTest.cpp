/*
 * Checks what a camera view derives from its position, projection, view matrix and clip distances:
 * whether a new set differs from the last, the angles of the look direction with the billboard
 * fade, and where boxes and spheres lie against the frustum. The tests start from one default set
 * of values, alter what the case is about and hand the whole set to the view in one call. The
 * getters and frustum queries are read after that call, since they answer for the values last set.
 */
#include "Platform/SpeedTree/CView.h"

#include "tests/Support/SpeedTree/KitCamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace SpeedTree;
using SpeedTree::Testing::LookAt;
using SpeedTree::Testing::Perspective;

namespace
{

constexpr float s_fPi = std::numbers::pi_v<float>;

// One complete set of arguments for the view: an eye at the origin looking along +x. The clip
// distances stand both in the projection matrix and as separate floats, so changing m_fNear or
// m_fFar alone leaves the matrix as it was, and a case can show that the float itself is compared.
struct ViewValues
{
    Vec3 m_vCamera;
    Mat4 m_mProjection = Perspective(s_fPi / 3.0f, 1.5f, 1.0f, 2000.0f);
    Mat4 m_mView = LookAt(Vec3(), Vec3(1.0f, 0.0f, 0.0f));
    float m_fNear = 1.0f;
    float m_fFar = 2000.0f;

    bool SetOn(CView& oView) const { return oView.Set(m_vCamera, m_mProjection, m_mView, m_fNear, m_fFar); }
};

// fHalf is half the edge length, so the corners lie about 1.73 times fHalf from the centre,
// outside the sphere of radius fHalf. Case values must keep both shapes on the same side of the
// planes.
CExtents Box(const Vec3& vCentre, float fHalf)
{
    return CExtents(vCentre - Vec3(fHalf, fHalf, fHalf), vCentre + Vec3(fHalf, fHalf, fHalf));
}

} // namespace

// A view answers "changed" the first time and for any value that differs, and only then.
TEST(CViewTest, SetAnswersWhetherAnyValueChanged)
{
    struct Case
    {
        std::string m_sName;
        std::function<void(ViewValues&)> m_fnChange;
        bool m_bChanged;
    };
    const std::vector<Case> vCases = {
        {"nothing", [](ViewValues&) {}, false},
        {"camera", [](ViewValues& o) { o.m_vCamera.z = 0.5f; }, true},
        {"projection", [](ViewValues& o) { o.m_mProjection[0] *= 2.0f; }, true},
        {"view matrix", [](ViewValues& o) { o.m_mView = LookAt(Vec3(), Vec3(0.0f, 1.0f, 0.0f)); }, true},
        {"near", [](ViewValues& o) { o.m_fNear = 2.0f; }, true},
        {"far", [](ViewValues& o) { o.m_fFar = 1000.0f; }, true},
    };
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(oCase.m_sName);
        // A fresh view per case makes the first call the first one ever, which must answer true
        // whatever the values are.
        CView oView;
        ViewValues oValues;
        EXPECT_TRUE(oValues.SetOn(oView));
        oCase.m_fnChange(oValues);
        EXPECT_EQ(oValues.SetOn(oView), oCase.m_bChanged);
        // Repeating the altered values must answer false, which shows that the call before it
        // stored them and did not merely notice the difference.
        EXPECT_FALSE(oValues.SetOn(oView));
    }
}

// Azimuth from +x about +z, pitch above the horizontal, and the horizontal billboards' fade from 0 at 30
// degrees down to 1 at 60.
TEST(CViewTest, LookDirectionGivesAzimuthPitchAndHorizontalFade)
{
    struct Case
    {
        Vec3 m_vTarget;
        float m_fAzimuth;
        float m_fPitch;
        float m_fFade;
    };
    // The target lies at horizontal distance 1, so a height of minus the tangent of 30 degrees
    // gives a pitch of exactly 30 degrees down, the edge where the fade is still 0.
    const float fDown30 = -std::tan(s_fPi / 6.0f);
    // The fade is linear in the downward pitch: at 45 degrees down it is (45 - 30) / (60 - 30) =
    // 0.5. Looking level or upwards leaves it at 0, and past 60 degrees it stays at 1.
    const std::vector<Case> vCases = {
        {Vec3(1.0f, 0.0f, 0.0f), 0.0f, 0.0f, 0.0f},
        {Vec3(0.0f, 1.0f, 0.0f), s_fPi / 2.0f, 0.0f, 0.0f},
        {Vec3(-1.0f, 0.0f, 1.0f), s_fPi, s_fPi / 4.0f, 0.0f},
        {Vec3(1.0f, 0.0f, fDown30), 0.0f, -s_fPi / 6.0f, 0.0f},
        {Vec3(0.0f, -1.0f, -1.0f), -s_fPi / 2.0f, -s_fPi / 4.0f, 0.5f},
        {Vec3(1.0f, 0.0f, -std::tan(s_fPi / 3.0f)), 0.0f, -s_fPi / 3.0f, 1.0f},
        {Vec3(0.0f, 0.0f, -1.0f), 0.0f, -s_fPi / 2.0f, 1.0f},
    };
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(testing::Message()
                     << oCase.m_vTarget.x << ", " << oCase.m_vTarget.y << ", " << oCase.m_vTarget.z);
        CView oView;
        ViewValues oValues;
        oValues.m_mView = LookAt(Vec3(), oCase.m_vTarget);
        oValues.SetOn(oView);
        // Looking straight down leaves no horizontal part to take an azimuth from, so that row
        // checks pitch and fade alone.
        if (oCase.m_fPitch > -s_fPi / 2.0f)
        {
            EXPECT_NEAR(oView.GetCameraAzimuth(), oCase.m_fAzimuth, 1e-4f);
        }
        EXPECT_NEAR(oView.GetCameraPitch(), oCase.m_fPitch, 1e-4f);
        EXPECT_NEAR(oView.GetHorizontalFadeValue(), oCase.m_fFade, 1e-4f);
    }
}

// The camera at the origin looks along +x with a field of 60 degrees, clipping at 1 and 2000. A box of half
// size 5 and the sphere of radius 5 about its centre lie alike against the frustum.
TEST(CViewTest, BoxesAndSpheresLieOutsideAcrossOrInsideTheFrustum)
{
    using enum CView::EFrustum;
    struct Case
    {
        std::string m_sName;
        Vec3 m_vCentre;
        float m_fHalf;
        CView::EFrustum m_eWhere;
    };
    // With an aspect of 1.5 the left plane has slope 1.5 * tan(30 degrees) = 0.866, so at x = 100
    // it stands at y = 86.6 and a box from 83 to 93 crosses it. Left is +y here. The shape around
    // the eye crosses because it reaches from behind the near plane to beyond it.
    const std::vector<Case> vCases = {
        {"ahead", Vec3(100.0f, 0.0f, 0.0f), 5.0f, Inside},
        {"behind", Vec3(-100.0f, 0.0f, 0.0f), 5.0f, Outside},
        {"beyond the far plane", Vec3(2100.0f, 0.0f, 0.0f), 5.0f, Outside},
        {"across the far plane", Vec3(2000.0f, 0.0f, 0.0f), 5.0f, Crossing},
        {"off to the left", Vec3(100.0f, 400.0f, 0.0f), 5.0f, Outside},
        {"across the left plane", Vec3(100.0f, 88.0f, 0.0f), 5.0f, Crossing},
        {"above", Vec3(100.0f, 0.0f, 100.0f), 5.0f, Outside},
        {"around the eye", Vec3(), 5.0f, Crossing},
        {"no size", Vec3(), -1.0f, Outside},
    };
    CView oView;
    ViewValues().SetOn(oView);
    ASSERT_TRUE(oView.HasProjection());
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(oCase.m_sName);
        // A negative half size selects a default-built box, which holds nothing; the sphere gets
        // the negative radius itself. Both must count as outside, although their centre is the
        // eye.
        const CExtents oBox = oCase.m_fHalf < 0.0f ? CExtents() : Box(oCase.m_vCentre, oCase.m_fHalf);
        EXPECT_EQ(oView.ClassifyBox(oBox), oCase.m_eWhere);
        EXPECT_EQ(oView.InFrustum(oBox), oCase.m_eWhere != Outside);
        EXPECT_EQ(oView.ClassifySphere(oCase.m_vCentre, oCase.m_fHalf), oCase.m_eWhere);
    }
    // An all-zero projection gives no planes to test against, so even a shape behind the camera
    // counts as inside. An empty box or a NaN radius is still outside, so the size check must not
    // depend on having a projection.
    ViewValues oNoProjection;
    oNoProjection.m_mProjection = Mat4{};
    oNoProjection.SetOn(oView);
    EXPECT_FALSE(oView.HasProjection());
    EXPECT_EQ(oView.ClassifyBox(Box(Vec3(-100.0f, 0.0f, 0.0f), 5.0f)), Inside);
    EXPECT_EQ(oView.ClassifySphere(Vec3(-100.0f, 0.0f, 0.0f), 5.0f), Inside);
    EXPECT_EQ(oView.ClassifyBox(CExtents()), Outside);
    EXPECT_EQ(oView.ClassifySphere(Vec3(), std::numeric_limits<float>::quiet_NaN()), Outside);
}
