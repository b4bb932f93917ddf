/*
 * Leads a camera through a shuffled cycle of fixed cameras, staying at each for a random time
 * while the view slides along a straight line. Enter gathers and shuffles the actors' ids,
 * NextShot moves to the next id and draws a length and a direction, and Update counts the time
 * down and writes the view matrix. The cameras are looked up by id at each use, so no actor
 * pointer is held from one frame to the next.
 */
#include "Common/Racing/Garage/RcGarageCameraMode.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelGameContext.h"

#include <cmath>
#include <utility>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr float NEARLY_ZERO = 0.0001f;
const Vector3 UP(0.0f, 0.0f, 1.0f);

bool IsNearlyZero(const Vector3& v)
{
    return std::fabs(v.x) <= NEARLY_ZERO && std::fabs(v.y) <= NEARLY_ZERO && std::fabs(v.z) <= NEARLY_ZERO;
}

// Fisher-Yates on the engine's generator, so that a run repeats.
void Shuffle(std::vector<std::uint32_t>& vList)
{
    // Each pass draws one of the first i entries and puts it last among them, where later passes
    // leave it alone. Three entries take two draws, modulo 3 and then 2; an empty or single-entry
    // list takes none.
    for (std::size_t i = vList.size(); i > 1; --i)
    {
        std::swap(vList[i - 1], vList[Math::gen_rand32() % i]);
    }
}

QelCameraFixed* GetFixedCamera(std::uint32_t uActor)
{
    GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByUID(uActor);
    return pActor ? pActor->GetComponent<QelCameraFixed>() : nullptr;
}

} // namespace

RcGarageCameraMode::RcGarageCameraMode() : QelCameraMode("RcGarageCameraMode") {}

void RcGarageCameraMode::Enter(QelCamera& oCamera)
{
    QelCameraMode::Enter(oCamera);
    m_vCameras.clear();
    if (GameServices::Actor* pParent = GameServices::ObjectFactory::GetActorByName("Camera_Truck"))
    {
        for (const std::unique_ptr<GameServices::Actor>& pChild : pParent->GetChildren())
        {
            if (pChild->GetComponent<QelCameraFixed>())
            {
                m_vCameras.push_back(pChild->GetUID());
            }
        }
    }
    Shuffle(m_vCameras);
    m_uShot = 0;
    NextShot();
}

void RcGarageCameraMode::Exit(QelCamera& /*oCamera*/)
{
    m_uShot = 0;
    m_vCameras.clear();
}

void RcGarageCameraMode::NextShot()
{
    // The remainder below would divide by zero on an empty list.
    if (m_vCameras.empty())
    {
        return;
    }
    m_uShot = (m_uShot + 1) % static_cast<std::uint32_t>(m_vCameras.size());
    // With the default 5 and 3 seconds, a draw of 0.5 makes a shot of 6.5 seconds.
    m_fShotRemaining = m_fShotDuration + m_fShotRandom * RandomUnitFloat();
    m_fDrift = 0.0f;
    // Drawn one by one: the order of the draws is x, y, z.
    const float fX = RandomFloat(-1.0f, 1.0f);
    const float fY = RandomFloat(-1.0f, 1.0f);
    const float fZ = RandomFloat(-1.0f, 1.0f);
    m_vDriftDir = Vector3(fX, fY, fZ);
    // A vector of almost no length gives no usable direction when normalized, so the x axis
    // replaces it.
    m_vDriftDir = IsNearlyZero(m_vDriftDir) ? Vector3(1.0f, 0.0f, 0.0f) : m_vDriftDir.GetNormalized();
    m_vShotStart = Vector3();
    // A shot of 6 seconds at 0.05 m/s drifts 0.3 m: it starts 0.15 m short of the fixed camera and
    // passes it after 3 seconds.
    if (const QelCameraFixed* pFixed = GetShotCamera())
    {
        // Half the drift lies before the fixed camera's position, half after it.
        m_vShotStart =
            pFixed->GetOwner().GetWorldPos() - m_vDriftDir * (m_fShotRemaining * m_fDriftSpeed * 0.5f);
        m_fFov = pFixed->GetFov() * Math::DEG_TO_RAD;
    }
}

int RcGarageCameraMode::Update(QelCamera& /*oCamera*/)
{
    const float fDt = QelGameContext::GetInstance().GetFrameTime();
    m_fShotRemaining -= fDt;
    // The time by which the old shot overran is dropped. The drift below is added after the
    // change, so a new shot's first view is already one frame along its path.
    if (m_fShotRemaining < 0.0f)
    {
        NextShot();
    }
    m_fDrift += fDt * m_fDriftSpeed;
    const QelCameraFixed* pFixed = GetShotCamera();
    if (!pFixed)
    {
        return 0;
    }
    const Vector3 vPosition = m_vShotStart + m_vDriftDir * m_fDrift;
    // The target's position is read each frame, so the view keeps turning towards it during the
    // drift. Without a target the fixed camera's own orientation is used and only the position is
    // replaced.
    if (const GameServices::Actor* pTarget = pFixed->GetTarget())
    {
        BuildLookAtMatrix(m_oMatrix, pTarget->GetWorldPos(), vPosition, UP);
        return 0;
    }
    m_oMatrix = pFixed->GetOwner().GetWorldMatrix();
    m_oMatrix.SetTranslation(vPosition);
    return 0;
}

QelCameraFixed* RcGarageCameraMode::GetShotCamera() const
{
    // The range test also covers the empty list, where index 0 has no entry.
    return m_uShot < m_vCameras.size() ? GetFixedCamera(m_vCameras[m_uShot]) : nullptr;
}
