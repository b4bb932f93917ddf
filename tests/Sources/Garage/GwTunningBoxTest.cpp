// The editor's tuning box on the truck-fitting level, linked to its tuning truck: the box and the numbers it
// prints against the part's mesh, its placement on the mesh or from the part's joint, the anchor with its
// limit arcs, and a box without a truck.

#include "Sources/Garage/GwTunningBox.h"

#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"
#include "Corvane/Math/Angles.h"
#include "Sources/Garage/GwTunningTruck.h"
#include "Sources/TruckBody/TruckBodyPartJointDef.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace Corvane;
using Graphics::RenderUtils;
using Graphics::RenderUtilsInterface;
using Math::Vector2;
using Math::Vector3;

namespace
{

constexpr std::uint32_t s_uBoxUID = 11;

class GwTunningBoxTest : public MenuLevelFixture
{
protected:
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadLevelFile("DATA:/LEVELS/TUNING/TUNING.CLM"));
        GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByUID(s_uBoxUID);
        ASSERT_NE(pActor, nullptr);
        m_pBox = pActor->GetComponent<GwTunningBox>();
        ASSERT_NE(m_pBox, nullptr);
        ASSERT_NE(m_pBox->GetTruck(), nullptr);
    }

    template <class T> void Set(const char* szName, const T& oValue) const
    {
        Core::Testing::SetProperty(*m_pBox, szName, oValue);
    }
    template <class T> T Read(const char* szName) const
    {
        return Core::Testing::FindProperty<T>(*m_pBox, szName)->GetValue(m_pBox);
    }
    // The world matrix of the mesh the box is fitted on: the current part's break mesh.
    Math::Matrix34 PartMesh() const
    {
        const GwTunningTruck& oTruck = *m_pBox->GetTruck();
        return oTruck.GetDisplay().GetPart(oTruck.GetCurrentPart()).m_apActive[2]->GetWorldMatrix();
    }
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> vLines;
        for (const auto& oLine : RenderUtils::GetScreenLines())
        {
            vLines.push_back(oLine.m_sText);
        }
        return vLines;
    }

    GwTunningBox* m_pBox = nullptr;
};

} // namespace

// The level's box: its filled box and axes, and against the part's mesh the numbers a table row needs, with
// the mesh's frame marked by a red sphere.
TEST_F(GwTunningBoxTest, TheBoxPrintsWhereThePartMeshSitsSeenFromItAndItsSize)
{
    m_pEngine->RunFrame(s_fFrame);
    const auto& vBoxes = GameServices::GizmoManager::GetBoxes();
    ASSERT_EQ(vBoxes.size(), 1u);
    EXPECT_EQ(vBoxes[0].m_vHalfExtents, Vector3(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(vBoxes[0].m_oColor, Graphics::Color32(0, 128, 0, 128));
    EXPECT_EQ(vBoxes[0].m_oPose.GetTranslation(), Vector3(0.0f, -2.0f, 1.0f));

    const Vector3 vMesh = PartMesh().GetTranslation();
    char szPos[64];
    std::snprintf(szPos, sizeof(szPos), "Pos: %.3f, %.3f, %.3f", static_cast<double>(vMesh.x),
                  static_cast<double>(vMesh.y + 2.0f), static_cast<double>(vMesh.z - 1.0f));
    EXPECT_EQ(Lines(), (std::vector<std::string>{szPos, "Size: 0.500, 0.500, 0.500"}));
    // After the tuning truck's two stop-light markers: the mesh's origin, then four markers along each of
    // its frame's three axes.
    const auto& vSpheres = RenderUtils::GetWireSpheres();
    ASSERT_EQ(vSpheres.size(), 2u + 13u);
    EXPECT_EQ(vSpheres[2].m_vCenter, vMesh);
    EXPECT_FLOAT_EQ(vSpheres[2].m_fRadius, 0.1f);
    EXPECT_EQ(vSpheres[2].m_oColor, Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// "Center to mesh" puts the box on the mesh, so it prints zeros; "Defined position and size" takes the
// joint's numbers every frame, so an edit of them does not last.
TEST_F(GwTunningBoxTest, TheBoxFollowsTheMeshOrThePartsJoint)
{
    Set("Center to mesh", true);
    m_pEngine->RunFrame(s_fFrame);
    m_pEngine->RunFrame(s_fFrame);
    EXPECT_EQ(Lines().at(0), "Pos: 0.000, 0.000, 0.000");

    const TruckBodyPartJointDef* pJoint = m_pBox->GetTruck()->GetCurrentJoint();
    ASSERT_NE(pJoint, nullptr);
    Set("Defined position and size", true);
    Set("Size", Vector3(9.0f, 9.0f, 9.0f));
    Set("Twist angle", Vector2(-90.0f, 90.0f));
    m_pEngine->RunFrame(s_fFrame);
    EXPECT_EQ(Read<Vector3>("Size"), pJoint->m_vBoxSize);
    EXPECT_EQ(Read<Vector2>("Swing1 angle"),
              Vector2(pJoint->m_xSwing1Limit.m_fMinAngle, pJoint->m_xSwing1Limit.m_fMaxAngle));
    EXPECT_EQ(Read<Vector2>("Twist angle"),
              Vector2(pJoint->m_xTwistLimit.m_fMinAngle, pJoint->m_xTwistLimit.m_fMaxAngle));
    EXPECT_EQ(m_pBox->GetOwner().GetWorldPos(), PartMesh().GetTranslation() - pJoint->m_vMeshOffset);
}

// The anchor view: each limit shown adds its arc of nine segments and its two radii, of its colour; a limit
// of (0, 0) still draws them, all on one point and one radius.
TEST_F(GwTunningBoxTest, EachLimitShownDrawsAnArcOfNineSegmentsAndTwoRadii)
{
    Set("Tunning Box", false);
    m_pEngine->RunFrame(s_fFrame);
    const std::size_t uWithout = RenderUtilsInterface::GetPrimitives().size();
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(RenderUtils::GetWireSpheres().size(), 2u + 13u);
    EXPECT_EQ(RenderUtils::GetWireSpheres()[2].m_oColor, Math::Color(1.0f, 1.0f, 0.0f, 1.0f));

    struct Case
    {
        const char* m_szShow;
        const char* m_szLimit;
        Vector2 m_vLimit;
        Graphics::Color32 m_oColor;
    };
    const Case aCases[] = {
        {"Show swing1 angle", "Swing1 angle", {-30.0f, 30.0f}, Graphics::Color32(0, 0, 255, 255)},
        {"Show swing2 angle", "Swing2 angle", {0.0f, 0.0f}, Graphics::Color32(255, 0, 0, 255)},
        {"Show twist angle", "Twist angle", {-45.0f, 10.0f}, Graphics::Color32(0, 255, 0, 255)},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szLimit);
        Set(oCase.m_szShow, true);
        Set(oCase.m_szLimit, oCase.m_vLimit);
        m_pEngine->RunFrame(s_fFrame);
        const auto& vPrimitives = RenderUtilsInterface::GetPrimitives();
        ASSERT_EQ(vPrimitives.size(), uWithout + 11);
        // The limit's lines come after the anchor's axes, before the box's own.
        const std::size_t uFirst = uWithout - 3;
        const Vector3 vOrigin = vPrimitives[uFirst + 9].m_vVertices[0].m_vPosition;
        float fTurned = 0.0f;
        for (std::size_t uLine = uFirst; uLine < uFirst + 11; ++uLine)
        {
            EXPECT_EQ(vPrimitives[uLine].m_vVertices[0].m_oColor, oCase.m_oColor);
        }
        for (std::size_t uLine = uFirst; uLine < uFirst + 9; ++uLine)
        {
            const Vector3 vFrom = vPrimitives[uLine].m_vVertices[0].m_vPosition - vOrigin;
            const Vector3 vTo = vPrimitives[uLine].m_vVertices[1].m_vPosition - vOrigin;
            fTurned += std::acos(std::min(1.0f, vFrom.Dot(vTo) / (vFrom.Length() * vTo.Length())));
        }
        EXPECT_NEAR(fTurned, (oCase.m_vLimit.y - oCase.m_vLimit.x) * Math::DEG_TO_RAD, 1e-3f);
        Set(oCase.m_szShow, false);
    }
}

// A box linked to no truck draws only its box and its axes.
TEST_F(GwTunningBoxTest, WithoutATruckOnlyTheBoxAndItsAxesAreDrawn)
{
    Set("Truck", Core::EntityProperty(0));
    EXPECT_EQ(m_pBox->GetTruck(), nullptr);
    m_pEngine->RunFrame(s_fFrame);
    EXPECT_EQ(GameServices::GizmoManager::GetBoxes().size(), 1u);
    EXPECT_EQ(RenderUtilsInterface::GetPrimitives().size(), 3u);
    EXPECT_TRUE(RenderUtils::GetScreenLines().empty());
    for (const auto& oSphere : RenderUtils::GetWireSpheres())
    {
        EXPECT_EQ(oSphere.m_fRadius, 0.05f) << "only the tuning truck's stop-light markers";
    }
}
