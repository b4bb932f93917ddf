/*
 * Keeps a computer driver's capsule at the point its pilot aims at, and the vehicle's place on the
 * two path borders. Each update first brings the vehicle's own capsule up to date, by computing it
 * or by copying a twin's, then UpdateAim lays the pilot's capsule and clears the push sums.
 * Vehicle events restart the border search, independently of the updates.
 */
#include "Common/Racing/Ai/VehicleInfluence.h"

#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Matrix34.h"

using namespace Corvane;
using Math::Vector3;

namespace
{

// FastPath::FindNearest's side filters.
constexpr int SIDE_LEFT_OF_SEGMENT = 1;
constexpr int SIDE_RIGHT_OF_SEGMENT = 2;

} // namespace

VehicleInfluence::VehicleInfluence(AiPilot& oPilot, const FastPath* pLeftBorder, const FastPath* pRightBorder)
    : ForecastInfluence(*oPilot.GetActor(), E_KIND_VEHICLE), m_pVehicle(oPilot.GetVehicle()),
      m_pPilot(&oPilot), m_pLeftBorder(pLeftBorder), m_pRightBorder(pRightBorder)
{
    // A pilot without a vehicle is accepted; it then hears no events, and Release has nothing to
    // undo.
    if (m_pVehicle)
    {
        m_pVehicle->AddListener(E_VEHICLE_EVENT_TELEPORTED, this);
        m_pVehicle->AddListener(E_VEHICLE_EVENT_CONTROL_CHANGED, this);
    }
}

void VehicleInfluence::Release()
{
    if (m_pVehicle)
    {
        m_pVehicle->RemoveListener(E_VEHICLE_EVENT_TELEPORTED, this);
        m_pVehicle->RemoveListener(E_VEHICLE_EVENT_CONTROL_CHANGED, this);
        // Cleared so that a second call does nothing.
        m_pVehicle = nullptr;
    }
}

void VehicleInfluence::Update(float fForecastTime, float fElapsed)
{
    ForecastInfluence::Update(fForecastTime, fElapsed);
    UpdateAim();
}

// Saves computing the same actor's capsule twice; the twin must already have been updated this
// frame, or an old capsule is copied.
void VehicleInfluence::UpdateAfter(const ForecastInfluence& oTwin)
{
    TakeUpdateOf(oTwin);
    UpdateAim();
}

void VehicleInfluence::UpdateAim()
{
    m_vAimPoint = m_pPilot->GetForecastPoint();
    PlaceCapsule(m_vAimPoint, m_pPilot->GetForecastDirection(m_vAimPoint), m_fCapsuleLength / 2.0f,
                 m_vPilotCapsuleStart, m_vPilotCapsuleEnd);
    // Cleared on each update, so pushes have to be added after it; those added before would be
    // lost.
    m_fSignedSum = 0.0f;
    m_fTotalSum = 0.0f;
}

void VehicleInfluence::DrawDebug() const
{
    const Math::Color oCapsule(0.0f, 1.0f, 0.0f, 1.0f);
    for (const Vector3& vEnd : {m_vPilotCapsuleStart, m_vPilotCapsuleEnd})
    {
        // The capsule ends have z 0, so the spheres are lifted to the aim point's height.
        Graphics::RenderUtils::DrawWireSphere(Vector3(vEnd.x, vEnd.y, m_vAimPoint.z), m_fCapsuleRadius,
                                              oCapsule);
    }
    const Math::Color oBorderColor(1.0f, 0.0f, 0.0f, 1.0f);
    const struct
    {
        const FastPath* pBorder;
        const PathCursor& oCursor;
    } aBorders[] = {{m_pLeftBorder, m_oLeftCursor}, {m_pRightBorder, m_oRightCursor}};
    for (const auto& oBorder : aBorders)
    {
        // A negative index names no segment, so there is no point to draw.
        if (oBorder.pBorder && oBorder.oCursor.m_iIndex >= 0)
        {
            Graphics::RenderUtils::DrawWireSphere(
                oBorder.pBorder->GetPointOnSegment(oBorder.oCursor.m_iIndex, oBorder.oCursor.m_fFraction),
                0.5f, oBorderColor);
        }
    }
}

void VehicleInfluence::OnVehicleEvent(const int& iType, void*)
{
    if (iType == E_VEHICLE_EVENT_TELEPORTED || iType == E_VEHICLE_EVENT_CONTROL_CHANGED)
    {
        // After a jump the old cursors may lie far from the vehicle, so both are sought afresh
        // from its position.
        ResetBorderCursors();
    }
}

// The road lies right of the left border and left of the right one.
void VehicleInfluence::ResetBorderCursors()
{
    const Math::Matrix34 oPose = GetActor().GetWorldMatrix();
    const Vector3 vPosition = oPose.GetTranslation();
    const Vector3 vUp = oPose.GetAxisZ();
    if (m_pLeftBorder)
    {
        m_oLeftCursor = m_pLeftBorder->FindNearest(vPosition, SIDE_RIGHT_OF_SEGMENT, vUp);
    }
    if (m_pRightBorder)
    {
        m_oRightCursor = m_pRightBorder->FindNearest(vPosition, SIDE_LEFT_OF_SEGMENT, vUp);
    }
}
