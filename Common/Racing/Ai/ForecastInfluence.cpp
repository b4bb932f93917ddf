/*
 * Fits a capsule to an actor's physics shapes once, at construction, then lays it ahead of the
 * actor at each update. The box measured in the actor's frame fixes axis, length and radius;
 * Update compares the current pose with the stored one for velocity and turn, and places both ends
 * from them. For two influences on one actor, IsTwinOf has to be asked before either updates; if
 * it holds, TakeUpdateOf copies the other's result instead of computing it again.
 */
#include "Common/Racing/Ai/ForecastInfluence.h"

#include "Common/Racing/Ai/RcForeCaster.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Corvane;
using Math::Quaternion;
using Math::Vector3;

namespace
{

const Vector3 FORWARD(0.0f, -1.0f, 0.0f);
const Vector3 WORLD_UP(0.0f, 0.0f, 1.0f);

Vector3 Horizontal(const Vector3& vPoint)
{
    return Vector3(vPoint.x, vPoint.y, 0.0f);
}

} // namespace

ForecastInfluence::ForecastInfluence(GameServices::Actor& oActor, int iKind)
    : m_vCentre(oActor.GetWorldPos()), m_qRotation(oActor.GetWorldQuaternion()), m_oActor(oActor),
      m_iKind(iKind)
{
    // The axis, length and radius below derive from this box, so it is measured first. Nothing
    // here measures again if the shapes change later.
    MeasureBox();
    // FORWARD is -Y, so a positive extent gives a negative dot product. A box 2 m across and 5 m
    // along gives length 5, radius 1 and the axis FORWARD; equal sides keep FORWARD too.
    const float fAlong = std::fabs(m_vBoxExtent.Dot(FORWARD));
    const float fAcross = std::fabs(m_vBoxExtent.Dot(Vector3(1.0f, 0.0f, 0.0f)));
    if (fAcross > fAlong)
    {
        m_vLocalAxis = Vector3(1.0f, 0.0f, 0.0f);
        m_fLength = fAcross;
        m_fRadius = fAlong / 2.0f;
    }
    else
    {
        m_vLocalAxis = FORWARD;
        m_fLength = fAlong;
        m_fRadius = fAcross / 2.0f;
    }
}

// The shapes of every physics actor of the actor's body, each placed in the actor's own frame, united.
void ForecastInfluence::MeasureBox()
{
    const GameServices::RigidBody* pBody = m_oActor.GetComponent<GameServices::RigidBody>();
    if (!pBody)
    {
        return;
    }
    // Takes the actor's present place and heading out of the box, so that Update can apply
    // whatever pose the actor has by then.
    const Math::Matrix34 oToLocal = m_oActor.GetWorldMatrix().GetInverse();
    bool bEmpty = true;
    Vector3 vMin;
    Vector3 vMax;
    for (int i = 0; i < pBody->GetPhysicActorCount(); ++i)
    {
        const Physics::Actor& oPhysicActor = *pBody->GetPhysicActor(i);
        const Math::Matrix34 oPose = oToLocal * oPhysicActor.GetGlobalPose();
        for (const Physics::ShapeDesc& oShape : oPhysicActor.GetShapes())
        {
            Vector3 vShapeMin;
            Vector3 vShapeMax;
            if (!oShape.GetBoundingBox(oPose * oShape.m_oLocalPose, vShapeMin, vShapeMax))
            {
                continue;
            }
            // The first box is taken whole: a lone shape from x = 2 to 3 must give an extent of 1
            // and a centre of 2.5, with no starting value mixed in.
            vMin = bEmpty ? vShapeMin
                          : Vector3(std::min(vMin.x, vShapeMin.x), std::min(vMin.y, vShapeMin.y),
                                    std::min(vMin.z, vShapeMin.z));
            vMax = bEmpty ? vShapeMax
                          : Vector3(std::max(vMax.x, vShapeMax.x), std::max(vMax.y, vShapeMax.y),
                                    std::max(vMax.z, vShapeMax.z));
            bEmpty = false;
        }
    }
    m_vBoxExtent = vMax - vMin;
    m_vBoxCentre = vMin + m_vBoxExtent / 2.0f;
}

// The turn is carried on at its current rate for a second: the capsule leans into a bend the actor takes.
void ForecastInfluence::Update(float fForecastTime, float fElapsed)
{
    const Quaternion qRotation = m_oActor.GetWorldQuaternion();
    // The box centre may lie off the actor's origin; its offset turns with the actor, so even a
    // spin on the spot can give a velocity.
    const Vector3 vCentre = m_oActor.GetWorldPos() + qRotation.Rotate(m_vBoxCentre);
    m_qForecastRotation = m_qRotation;
    if (fElapsed != 0.0f)
    {
        m_vVelocity = (vCentre - m_vCentre) / fElapsed;
        // Comparing forward directions alone leaves out a roll about the forward axis.
        const Quaternion qTurn =
            Math::QuaternionRotationVectors(m_qRotation.Rotate(FORWARD), qRotation.Rotate(FORWARD), WORLD_UP);
        Vector3 vAxis;
        float fAngle = 0.0f;
        Math::AngleAxis(qTurn.GetNormalized(), vAxis, fAngle);
        m_qForecastRotation = m_qRotation * Quaternion(vAxis, fAngle / fElapsed);
    }
    // Stored only after the velocity and turn above have used the previous pose.
    m_qRotation = qRotation;
    m_vCentre = vCentre;
    m_vForecastCentre = vCentre + m_vVelocity * fForecastTime;
    PlaceCapsule(m_vForecastCentre, m_qForecastRotation.GetNormalized().Rotate(m_vLocalAxis),
                 m_fLength / 2.0f, m_vCapsuleStart, m_vCapsuleEnd);
}

bool ForecastInfluence::IsTwinOf(const ForecastInfluence& oOther) const
{
    auto Same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    // Velocity counts because an update with no time elapsed keeps it. Bitwise comparison treats 0
    // and -0 as different, which merely costs a separate update.
    return &m_oActor == &oOther.m_oActor && Same(m_vBoxCentre, oOther.m_vBoxCentre) &&
           Same(m_vLocalAxis, oOther.m_vLocalAxis) && Same(m_fLength, oOther.m_fLength) &&
           Same(m_vCentre, oOther.m_vCentre) && Same(m_qRotation, oOther.m_qRotation) &&
           Same(m_vVelocity, oOther.m_vVelocity);
}

void ForecastInfluence::TakeUpdateOf(const ForecastInfluence& oTwin)
{
    // These are the fields Update writes; one added there has to be copied here. Range, weight and
    // the enabled flag stay this influence's own.
    m_vVelocity = oTwin.m_vVelocity;
    m_vCentre = oTwin.m_vCentre;
    m_qRotation = oTwin.m_qRotation;
    m_qForecastRotation = oTwin.m_qForecastRotation;
    m_vForecastCentre = oTwin.m_vForecastCentre;
    m_vCapsuleStart = oTwin.m_vCapsuleStart;
    m_vCapsuleEnd = oTwin.m_vCapsuleEnd;
}

void ForecastInfluence::PlaceCapsule(const Vector3& vCentre, const Vector3& vAxis, float fHalfLength,
                                     Vector3& vStart, Vector3& vEnd)
{
    // Height is dropped after the offset, so a tilted axis shortens the capsule: a half length of
    // 3 m pitched by 60 degrees reaches 1.5 m on the ground.
    vStart = Horizontal(vCentre - vAxis * fHalfLength);
    vEnd = Horizontal(vCentre + vAxis * fHalfLength);
}

void ForecastInfluence::DrawDebug() const
{
    const Math::Color oColor(1.0f, 0.5f, 0.0f, 1.0f);
    // The ends carry z = 0, so the height comes from the forecast centre.
    const float fHeight = m_vForecastCentre.z;
    for (const Vector3& vEnd : {m_vCapsuleStart, m_vCapsuleEnd})
    {
        Graphics::RenderUtils::DrawWireSphere(Vector3(vEnd.x, vEnd.y, fHeight), m_fRadius, oColor);
    }
}

void ForecastInfluence::ReadSettings(const RcForeCaster& oForeCaster)
{
    m_fRange = oForeCaster.GetRange(m_iKind);
    m_fWeight = oForeCaster.GetWeight(m_iKind);
}
