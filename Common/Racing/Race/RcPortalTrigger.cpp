/*
 * Decides whether a vehicle's last move went through the gate's rectangle, and which way.
 * BuildRectangle turns the actor's place, rotation and scale into a corner, two edges and a
 * normal, all in world space; TestActor then runs Crosses on the move from the vehicle's last
 * position to the present one, swapping the ends for the reverse direction. The rectangle is made
 * at Start, so a gate moved afterwards keeps its old one until a gizmo rebuilds it.
 */
#include "Common/Racing/Race/RcPortalTrigger.h"

#include "Common/Racing/Race/PortalOrientation.h"
#include "Common/Racing/Race/PortalSide.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/Graphics/Color32.h"

#include <cmath>

using namespace Corvane;
using Corvane::Math::Vector3;

namespace
{

// The direction cone stands this far in front of the gate and reaches it.
constexpr float CONE_LENGTH = 15.0f;
constexpr float CONE_ANGLE = 0.7853982f;
constexpr int CONE_SLICES = 3;
constexpr int CONE_STACKS = 3;

} // namespace

RcPortalTrigger::RcPortalTrigger(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::TriggerBase(oOwner, oDesc), m_oType(PortalOrientation(PortalOrientation::VERTICAL)),
      m_oSide(PortalSide(PortalSide::NONE)), m_iLastSide(PortalSide::NONE)
{
}

void RcPortalTrigger::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Type", &RcPortalTrigger::m_oType));
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Side", &RcPortalTrigger::m_oSide));
}

int RcPortalTrigger::Start(Game::GameContext& oContext)
{
    const int iResult = TriggerBase::Start(oContext);
    if (oContext.IsEditorMode())
    {
        m_vNormal = GetOwner().GetWorldMatrix().GetAxisY();
    }
    else
    {
        BuildRectangle();
    }
    return iResult;
}

// The gate spans its local X axis (half-width: the scale's X) and local Z axis (half-height: the scale's Z);
// a Horizontal gate splits the diagonal along the world Y axis instead of the world Z axis.
void RcPortalTrigger::BuildRectangle()
{
    const GameServices::Actor& oActor = GetOwner();
    const Vector3 vCentre = oActor.GetWorldPos();
    const Vector3 vScale = oActor.GetWorldScale();
    const Math::Quaternion& qRotation = oActor.GetQuaternion();
    // For an unturned vertical gate of scale (10, 1, 4), P lies at (10, 0, -4) and O at (-10, 0,
    // 4) from the centre. The diagonal is (20, 0, -8), the edges are (20, 0, 0) and (0, 0, -8),
    // and their cross product points along +Y.
    m_vCornerP = vCentre + qRotation.Rotate(Vector3(vScale.x, 0.0f, -vScale.z));
    m_vCornerO = vCentre + qRotation.Rotate(Vector3(-vScale.x, 0.0f, vScale.z));
    const Vector3 vDiagonal = m_vCornerP - m_vCornerO;
    m_vEdgeA = vDiagonal;
    m_vEdgeB = vDiagonal;
    if (static_cast<int>(m_oType) == PortalOrientation::HORIZONTAL)
    {
        m_vEdgeA.y = 0.0f;
        m_vEdgeB = Vector3(0.0f, vDiagonal.y, 0.0f);
    }
    else
    {
        m_vEdgeA.z = 0.0f;
        m_vEdgeB = Vector3(0.0f, 0.0f, vDiagonal.z);
    }
    m_vNormal = m_vEdgeA.Cross(m_vEdgeB).GetNormalized();
}

int RcPortalTrigger::TestActor(GameServices::Actor& oActor)
{
    const int iSide = m_oSide;
    const RcVehicle* pVehicle = iSide == PortalSide::NONE ? nullptr : oActor.GetComponent<RcVehicle>();
    if (!pVehicle)
    {
        return s_iNoCrossing;
    }
    const Vector3 vNow = oActor.GetWorldPos();
    const Vector3& vBefore = pVehicle->m_vLastPosition;
    // The two directions exclude each other: a move along the normal's code ends behind the plane,
    // a reverse one ends on it or in front.
    if ((iSide == PortalSide::NORMAL || iSide == PortalSide::BOTH) && Crosses(vBefore, vNow))
    {
        m_iLastSide = PortalSide::NORMAL;
        return s_iCrossingNormal;
    }
    if ((iSide == PortalSide::REVERSE || iSide == PortalSide::BOTH) && Crosses(vNow, vBefore))
    {
        m_iLastSide = PortalSide::REVERSE;
        return s_iCrossingReverse;
    }
    return s_iNoCrossing;
}

// A gate of no size has no normal: no segment ends strictly behind its plane.
bool RcPortalTrigger::Crosses(const Vector3& vFrom, const Vector3& vTo) const
{
    const float fFrom = m_vNormal.Dot(vFrom - m_vCornerO);
    const float fTo = m_vNormal.Dot(vTo - m_vCornerO);
    // The plane itself belongs to the front side. A vehicle that stops exactly on it has not
    // passed yet, and its next move behind the plane counts, so the passage is reported once.
    if (!(fTo < 0.0f && fFrom >= 0.0f))
    {
        return false;
    }
    const Vector3 vSegment = vTo - vFrom;
    // Fraction of the move at which it meets the plane: from 3 m in front to 1 m behind gives 3 /
    // 4. The test above rules out a zero divisor, since the ends lie at different distances.
    const float fT = std::fabs(fFrom) / std::fabs(m_vNormal.Dot(vSegment));
    const Vector3 vOnPlane = vFrom + vSegment * fT - m_vCornerO;
    const float fAlongA = vOnPlane.Dot(m_vEdgeA);
    const float fAlongB = vOnPlane.Dot(m_vEdgeB);
    // Comparing with the squared length spares normalising the edges: on a 20 m edge, a point 5 m
    // along gives 100, inside 0 to 400.
    return fAlongA >= 0.0f && fAlongA <= m_vEdgeA.LengthSquared() && fAlongB >= 0.0f &&
           fAlongB <= m_vEdgeB.LengthSquared();
}

void RcPortalTrigger::DrawGizmo(Game::GameContext& oContext)
{
    BuildRectangle();
    GameServices::GizmoManager::AddCone(GetOwner().GetWorldPos() - m_vNormal * CONE_LENGTH, m_vNormal,
                                        CONE_ANGLE, CONE_LENGTH, Graphics::O_TRANSPARENT_GREEN, CONE_SLICES,
                                        CONE_STACKS);
    TriggerBase::DrawGizmo(oContext);
}
