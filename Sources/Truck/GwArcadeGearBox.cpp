/*
 * Picks the truck's gear from its speed and answers questions about drive and top speed from an
 * inherited speed table. The truck's boost state decides how many entries count, so a boost that
 * starts or ends changes these answers at once, while the gear itself follows through a timer in
 * Manage.
 */
#include "Sources/Truck/GwArcadeGearBox.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Truck/GwVehicle.h"

#include <algorithm>

using namespace Corvane;

namespace
{

constexpr float KMH_PER_MS = 3.6f;
constexpr float SHIFT_DELAY = 0.1f;  // s
constexpr float BOOST_RPM = 7000.0f; // beyond the last usable segment while boosting

} // namespace

GwArcadeGearBox::GwArcadeGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcArcadeGearBox(oOwner, oDesc)
{
}

int GwArcadeGearBox::PostObjectInit(Game::GameContext& oContext)
{
    RcArcadeGearBox::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    m_pTruck = GetOwner().GetComponent<GwVehicle>();
    return 0;
}

int GwArcadeGearBox::Manage(Game::GameContext& oContext)
{
    const int iUsable = GetUsableCount();
    if (!m_pTruck || iUsable == 0)
    {
        return 0;
    }
    const int iTarget = std::min(FindSegment(m_pTruck->GetSpeed(), iUsable), iUsable - 1);
    if (iTarget != m_iCurrentGear && m_fShiftTimer <= 0.0f)
    {
        // With frames of 0.04 s the timer reads 0.06, 0.02, then -0.02, so the gear changes in the
        // third call, to the target of that moment.
        m_fShiftTimer = SHIFT_DELAY;
    }
    if (m_fShiftTimer > 0.0f)
    {
        m_fShiftTimer -= oContext.GetFrameTime();
        if (m_fShiftTimer <= 0.0f)
        {
            m_iCurrentGear = iTarget;
        }
    }
    return 0;
}

float GwArcadeGearBox::GetAcceleration(float fSpeed)
{
    const int iUsable = GetUsableCount();
    const int iLower = std::max(FindSegment(fSpeed, iUsable) - 1, 0);
    // No segment is left above the last usable entry, so the drive ends there.
    if (iLower + 1 >= iUsable)
    {
        return 0.0f;
    }
    // IsBoosting is false without a truck, so the pointer is read only when set.
    return GetSegmentAcceleration(iLower, IsBoosting() ? m_pTruck->GetBoostAcceleration() : 1.0f);
}

float GwArcadeGearBox::GetMaxSpeed() const
{
    const int iCount = GetEntryCount();
    if (iCount < 2)
    {
        return 0.0f;
    }
    // The table is in km/h: an entry of 180 gives 50 m/s.
    return m_vSpeed[IsBoosting() ? iCount - 1 : iCount - 2] / KMH_PER_MS;
}

float GwArcadeGearBox::GetRpm(float fSpeed) const
{
    return GetRpmOver(fSpeed, GetUsableCount(), IsBoosting() ? BOOST_RPM : 0.0f);
}

float GwArcadeGearBox::GetMaxSpeedWithoutBoost() const
{
    const int iCount = GetEntryCount();
    return iCount < 2 ? 0.0f : m_vSpeed[iCount - 2] / KMH_PER_MS;
}

bool GwArcadeGearBox::IsBoosting() const
{
    return m_pTruck && m_pTruck->IsBoosting();
}

int GwArcadeGearBox::GetUsableCount() const
{
    return std::max(IsBoosting() ? GetEntryCount() : GetEntryCount() - 1, 0);
}
