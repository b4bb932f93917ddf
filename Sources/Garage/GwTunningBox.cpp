/*
 * Draws an editing aid around the current body part of a linked tuning truck, anew every frame.
 * PostUpdate asks the truck for its current part, takes the world matrices of that part's mesh and
 * anchor node, and lets FollowPart move the owner and refresh the size and limits from the joint
 * table. It then draws either the mesh frame with printed numbers or the anchor with its limit
 * arcs. The box itself comes last, from the owner's matrix and m_vSize, even when no truck is
 * linked.
 */
#include "Sources/Garage/GwTunningBox.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Quaternion.h"
#include "Sources/Garage/GwTunningTruck.h"
#include "Sources/Truck/GwMemberCreators.h"
#include "Sources/TruckBody/TruckBodyPartJointDef.h"

#include <cmath>

using namespace Corvane;
using Graphics::Color32;
using Graphics::RenderUtilsInterface;
using Math::Matrix34;
using Math::Vector3;

namespace
{

constexpr int s_iArcSegments = 9;
// These serve both axes and limits: each limit is drawn in the colour of the axis its arc starts
// from at angle zero.
const Color32 s_oRed(255, 0, 0, 255);
const Color32 s_oGreen(0, 255, 0, 255);
const Color32 s_oBlue(0, 0, 255, 255);

void DrawLine(const Vector3& vFrom, const Vector3& vTo, const Color32& oColor)
{
    RenderUtilsInterface::Begin(RenderUtilsInterface::E_PRIMITIVE_LINES);
    RenderUtilsInterface::AddVertex(vFrom, oColor);
    RenderUtilsInterface::AddVertex(vTo, oColor);
    RenderUtilsInterface::End();
}

// The frame's three axes from its origin, fSize metres long: X red, Y green, Z blue.
void DrawAxes(const Matrix34& oFrame, float fSize)
{
    const Vector3 vOrigin = oFrame.GetTranslation();
    DrawLine(vOrigin, vOrigin + oFrame.GetAxisX() * fSize, s_oRed);
    DrawLine(vOrigin, vOrigin + oFrame.GetAxisY() * fSize, s_oGreen);
    DrawLine(vOrigin, vOrigin + oFrame.GetAxisZ() * fSize, s_oBlue);
}

// A frame's sphere at its origin, its axes and, every half metre along each axis, a small marker.
void DrawFrame(const Matrix34& oFrame, const Math::Color& oOriginColor)
{
    const Vector3 vOrigin = oFrame.GetTranslation();
    Graphics::RenderUtils::DrawWireSphere(vOrigin, 0.1f, oOriginColor);
    DrawAxes(oFrame, 2.0f);
    for (int iStep = 0; iStep < 4; ++iStep)
    {
        // Markers fall at 0, 0.5, 1.0 and 1.5 m; the first lies inside the origin's 0.1 m sphere,
        // and the 2 m end of the axis has none.
        const float fAlong = 0.5f * static_cast<float>(iStep);
        Graphics::RenderUtils::DrawWireSphere(vOrigin + oFrame.GetAxisX() * fAlong, 0.01f,
                                              Math::Color(1, 0, 0, 1));
        Graphics::RenderUtils::DrawWireSphere(vOrigin + oFrame.GetAxisY() * fAlong, 0.01f,
                                              Math::Color(0, 1, 0, 1));
        Graphics::RenderUtils::DrawWireSphere(vOrigin + oFrame.GetAxisZ() * fAlong, 0.01f,
                                              Math::Color(0, 0, 1, 1));
    }
}

// The point of a limit's arc at angle fAngle (radians), in the frame's own space.
using ArcPoint = Vector3 (*)(float fAngle);
// Turns about Y: 0 degrees points along Z, 90 along X.
Vector3 Swing1Point(float fAngle)
{
    return Vector3(std::sin(fAngle), 0.0f, std::cos(fAngle));
}
// Turns about Z: 0 degrees points along X, 90 along Y.
Vector3 Swing2Point(float fAngle)
{
    return Vector3(std::cos(fAngle), std::sin(fAngle), 0.0f);
}
// Turns about X: 0 degrees points along Y, 90 along Z. Like the two above it gives a unit vector,
// so the arcs have a radius of one metre in an unscaled frame.
Vector3 TwistPoint(float fAngle)
{
    return Vector3(0.0f, std::cos(fAngle), std::sin(fAngle));
}

// A limit (minimum, maximum in degrees) as an arc of nine segments with a radius to each end.
void DrawLimit(const Matrix34& oFrame, const Math::Vector2& vLimit, ArcPoint pfnPoint, const Color32& oColor)
{
    const float fFrom = vLimit.x * Math::DEG_TO_RAD;
    // Limits of -45 and 45 degrees give steps of 10 degrees: the first chord runs from -45 to -35
    // and the last ends at 45. Equal limits give a step of zero, which leaves just the radius to
    // see.
    const float fStep = (vLimit.y * Math::DEG_TO_RAD - fFrom) / static_cast<float>(s_iArcSegments);
    for (int iSegment = 0; iSegment < s_iArcSegments; ++iSegment)
    {
        DrawLine(oFrame.TransformPoint(pfnPoint(fFrom + fStep * static_cast<float>(iSegment))),
                 oFrame.TransformPoint(pfnPoint(fFrom + fStep * static_cast<float>(iSegment + 1))), oColor);
    }
    const Vector3 vOrigin = oFrame.GetTranslation();
    DrawLine(vOrigin, oFrame.TransformPoint(pfnPoint(fFrom)), oColor);
    DrawLine(vOrigin, oFrame.TransformPoint(pfnPoint(fFrom + fStep * static_cast<float>(s_iArcSegments))),
             oColor);
}

// A missing node gives a default matrix, so the drawing code needs no null checks of its own.
Matrix34 WorldOf(const Graphics::GraphNode* pNode)
{
    return pNode != nullptr ? pNode->GetWorldMatrix() : Matrix34();
}

} // namespace

GwTunningBox::GwTunningBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

// Size and the three angle pairs can be edited here, but FollowPart overwrites them every frame
// while "Defined position and size" is on and a truck is linked.
void GwTunningBox::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTruckMember(&GwTunningBox::m_oTruck));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Size", &GwTunningBox::m_vSize));
    pMap->Add(new Core::FieldMember<bool>("Tunning Box", &GwTunningBox::m_bTunningBox));
    pMap->Add(new Core::FieldMember<bool>("Center to mesh", &GwTunningBox::m_bCenterToMesh));
    pMap->Add(
        new Core::FieldMember<bool>("Defined position and size", &GwTunningBox::m_bDefinedPositionAndSize));
    pMap->Add(new Core::FieldMember<bool>("Show swing1 angle", &GwTunningBox::m_bShowSwing1Angle));
    pMap->Add(new Core::FieldMember<Math::Vector2>("Swing1 angle", &GwTunningBox::m_vSwing1Angle));
    pMap->Add(new Core::FieldMember<bool>("Show swing2 angle", &GwTunningBox::m_bShowSwing2Angle));
    pMap->Add(new Core::FieldMember<Math::Vector2>("Swing2 angle", &GwTunningBox::m_vSwing2Angle));
    pMap->Add(new Core::FieldMember<bool>("Show twist angle", &GwTunningBox::m_bShowTwistAngle));
    pMap->Add(new Core::FieldMember<Math::Vector2>("Twist angle", &GwTunningBox::m_vTwistAngle));
}

// Looks the truck up on each call and keeps no pointer, so a changed link takes effect on the next
// frame.
GwTunningTruck* GwTunningBox::GetTruck() const
{
    GameServices::Actor* pActor = m_oTruck.GetActor();
    return pActor != nullptr ? pActor->GetComponent<GwTunningTruck>() : nullptr;
}

int GwTunningBox::PostObjectInit(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_POST_UPDATE);
    return 0;
}

int GwTunningBox::PostUpdate(Game::GameContext& /*oContext*/)
{
    if (const GwTunningTruck* pTruck = GetTruck())
    {
        const int iPart = pTruck->GetCurrentPart();
        // GetCurrentPart answers 0 for an empty display as well as for the first part, so the
        // index is checked against the count before GetPart uses it.
        const bool bBuilt = iPart < pTruck->GetDisplay().GetPartCount();
        const TruckPartMeshes* pPart = bBuilt ? &pTruck->GetDisplay().GetPart(iPart) : nullptr;
        // The break mesh is where a loose part hangs; a part without one is fitted on its clean mesh.
        const Matrix34 oMesh =
            pPart != nullptr
                ? WorldOf(pPart->m_apActive[2] != nullptr ? pPart->m_apActive[2] : pPart->m_apActive[0])
                : Matrix34();
        const Matrix34 oDummy = pPart != nullptr ? WorldOf(pPart->m_pDummy) : Matrix34();
        // Must precede the drawing, which reads the owner's matrix, the size and the limits that
        // this call may change.
        FollowPart(*pTruck, oMesh);
        if (m_bTunningBox)
        {
            DrawMeshFrame(oMesh, GetOwner().GetWorldMatrix());
        }
        else
        {
            DrawAnchor(oDummy);
        }
    }
    DrawBox();
    return 0;
}

void GwTunningBox::FollowPart(const GwTunningTruck& oTruck, const Matrix34& oMesh)
{
    // Wins over centring when both flags are set. It moves the box but leaves its rotation alone.
    if (m_bDefinedPositionAndSize)
    {
        // Stands in for a missing joint, so the box takes the struct's default values instead of
        // keeping those of the previous part. It has to live as long as oJoint, which may refer to
        // it.
        const TruckBodyPartJointDef oNone;
        const TruckBodyPartJointDef* pJoint = oTruck.GetCurrentJoint();
        const TruckBodyPartJointDef& oJoint = pJoint != nullptr ? *pJoint : oNone;
        // A mesh at (1.0, 2.0, 0.5) with an offset of (0.1, 0.0, -0.2) puts the owner at (0.9,
        // 2.0, 0.7).
        GetOwner().SetPos(oMesh.GetTranslation() - oJoint.m_vMeshOffset);
        m_vSize = oJoint.m_vBoxSize;
        m_vSwing1Angle = Math::Vector2(oJoint.m_xSwing1Limit.m_fMinAngle, oJoint.m_xSwing1Limit.m_fMaxAngle);
        m_vSwing2Angle = Math::Vector2(oJoint.m_xSwing2Limit.m_fMinAngle, oJoint.m_xSwing2Limit.m_fMaxAngle);
        m_vTwistAngle = Math::Vector2(oJoint.m_xTwistLimit.m_fMinAngle, oJoint.m_xTwistLimit.m_fMaxAngle);
    }
    else if (m_bCenterToMesh)
    {
        // Position and rotation both come from the mesh, so the box lines up with a turned part;
        // size and limits stay as edited.
        GetOwner().SetPos(oMesh.GetTranslation());
        GetOwner().SetQuaternion(oMesh.GetQuaternion());
    }
}

void GwTunningBox::DrawAnchor(const Matrix34& oDummy) const
{
    DrawFrame(oDummy, Math::Color(1.0f, 1.0f, 0.0f, 1.0f));
    if (m_bShowSwing1Angle)
    {
        DrawLimit(oDummy, m_vSwing1Angle, &Swing1Point, s_oBlue);
    }
    if (m_bShowSwing2Angle)
    {
        DrawLimit(oDummy, m_vSwing2Angle, &Swing2Point, s_oRed);
    }
    if (m_bShowTwistAngle)
    {
        DrawLimit(oDummy, m_vTwistAngle, &TwistPoint, s_oGreen);
    }
}

void GwTunningBox::DrawMeshFrame(const Matrix34& oMesh, const Matrix34& oWorld) const
{
    // The numbers a table row needs: where the mesh sits seen from the box, and the box's size.
    // Adding zero prints a box placed on the mesh as zeros, not as negative zeros.
    const Vector3 vMeshSeenFromBox = -(oMesh.GetInverse() * oWorld).GetTranslation() + Math::V_VECTOR3_0;
    // While box and mesh are unrotated this is the mesh position minus the box position: (1.0,
    // 2.0, 0.5) against (0.9, 2.0, 0.7) prints 0.100, 0.000, -0.200, the same offset that
    // FollowPart subtracts.
    Graphics::RenderUtils::PrintfLine(
        Math::Color(1.0f, 0.0f, 0.0f, 1.0f), "Pos: %.3f, %.3f, %.3f", static_cast<double>(vMeshSeenFromBox.x),
        static_cast<double>(vMeshSeenFromBox.y), static_cast<double>(vMeshSeenFromBox.z));
    Graphics::RenderUtils::PrintfLine(Math::Color(0.0f, 1.0f, 0.0f, 1.0f), "Size: %.3f, %.3f, %.3f",
                                      static_cast<double>(m_vSize.x), static_cast<double>(m_vSize.y),
                                      static_cast<double>(m_vSize.z));
    DrawFrame(oMesh, Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

void GwTunningBox::DrawBox() const
{
    const Matrix34& oWorld = GetOwner().GetWorldMatrix();
    // m_vSize is the full size and the gizmo is given half of it: an edge of 2 m is passed as 1 m.
    GameServices::GizmoManager::AddBox(oWorld, m_vSize * 0.5f, Color32(0, 128, 0, 128));
    DrawAxes(oWorld, 1.0f);
}
