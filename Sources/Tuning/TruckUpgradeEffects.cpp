/*
 * Turns a set-up's characteristics into physics values and puts them on a truck. Compute starts
 * from the base values and shifts each by a characteristic times its ratio, without touching the
 * truck; ApplyTo then writes the finished values to the vehicle and its actor's components.
 * Suspension has no physics value of its own: it acts through a bonus on handling, whose sign
 * depends on the race type. The speed and acceleration curves are scaled in proportion, whereas
 * the damping values all shift by the same amount.
 */
#include "Sources/Tuning/TruckUpgradeEffects.h"

#include "Common/Racing/Vehicle/RcArcadeGearBox.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"

#include <cstdlib>

namespace
{

constexpr int s_iSoilRaceType = 1;
constexpr int s_iCrossRaceType = 2;
constexpr int s_iRallyRaceType = 3;

// Every value moves in proportion to itself, so that the last one moves by exactly fDelta.
std::vector<float> ScaleByLast(const std::vector<float>& vBase, float fDelta)
{
    std::vector<float> vCurve = vBase;
    const float fLast = vCurve.empty() ? 0.0f : vCurve.back();
    // An empty curve or one ending at 0 comes back unchanged, which avoids a division by zero.
    if (fLast == 0.0f)
    {
        return vCurve;
    }
    for (float& fValue : vCurve)
    {
        // For a curve of 10, 20, 40 and a delta of 4, each value grows by a tenth, giving 11, 22,
        // 44.
        fValue += fValue / fLast * fDelta;
    }
    return vCurve;
}

void ApplyDamping(RcVehiclePhysicSettings& oSettings, const std::vector<float>& vDamping)
{
    // With fewer than two values both damping settings stay as they are.
    if (vDamping.size() < 2)
    {
        return;
    }
    // The vector is read, changed in x and written back, so that y and z keep their values.
    Corvane::Math::Vector3 vValue = oSettings.GetGroundLinearDamping();
    vValue.x = vDamping[0];
    oSettings.SetGroundLinearDamping(vValue);
    vValue = oSettings.GetGroundLinearDampingMax();
    vValue.x = vDamping[1];
    oSettings.SetGroundLinearDampingMax(vValue);
}

} // namespace

float TruckUpgradeEffects::GetSuspensionBonus(int iSuspension, int iRaceType)
{
    const int iDistance = std::abs(iSuspension);
    // The steps are tested from the largest down, so a Suspension of -5 has distance 5 and gives
    // 1.0. The top step needs exactly 10, the limit Equip clamps to.
    const float fBonus = iDistance == 10  ? 2.0f
                         : iDistance >= 7 ? 1.5f
                         : iDistance >= 4 ? 1.0f
                         : iDistance >= 1 ? 0.5f
                                          : 0.0f;
    const bool bSoilRace = iRaceType == s_iSoilRaceType || iRaceType == s_iRallyRaceType;
    // Positive Suspension suits race types 1 and 3, negative suits type 2. In type 2 a value of 8
    // gives -1.5 and -8 gives 1.5; in other race types either sign earns the bonus.
    const bool bAgainst =
        (bSoilRace && iSuspension < 0) || (iRaceType == s_iCrossRaceType && iSuspension > 0);
    return bAgainst ? -fBonus : fBonus;
}

TruckUpgradeEffects TruckUpgradeEffects::Compute(const TruckUpgradeConfig& oSetup,
                                                 const float (&afRatios)[E_RATIOS_COUNT],
                                                 const TruckBasisCharacteristics& oBases, int iRaceType)
{
    const auto Get = [&](TruckCharacteristic eIndex)
    { return static_cast<float>(oSetup.GetCharacteristic(eIndex)); };
    // The sum can fall below 0: Handling 0 with Suspension -10 in race type 1 gives -2, which then
    // lowers damping and boost gain if their ratios are positive.
    const float fHandling =
        Get(E_CHARACTERISTICS_HANDLING) +
        GetSuspensionBonus(oSetup.GetCharacteristic(E_CHARACTERISTICS_SUSPENSION), iRaceType);
    TruckUpgradeEffects oEffects;
    oEffects.m_fMotorLife = oBases.m_fEngineResistance +
                            Get(E_CHARACTERISTICS_ENGINE_RESISTANCE) * afRatios[E_RATIOS_ENGINE_LIFE];
    // Subtracted, so better braking means a shorter time: base 3.0, Braking 10 and ratio 0.05 give
    // 2.5.
    oEffects.m_fBrakingTime =
        oBases.m_fBrakingTime - Get(E_CHARACTERISTICS_BRAKING) * afRatios[E_RATIOS_BRAKING_TIME];
    oEffects.m_vSpeed =
        ScaleByLast(oBases.m_vSpeedBase, Get(E_CHARACTERISTICS_SPEED) * afRatios[E_RATIOS_SPEED]);
    // The delta is negative, so with a positive ratio a higher Acceleration lowers the curve. For
    // a curve of 4.0, 2.0, Acceleration 10 and ratio 0.05 the delta is -0.5 and the result 3.0,
    // 1.5.
    oEffects.m_vAcceleration = ScaleByLast(oBases.m_vAccelerationBase, -Get(E_CHARACTERISTICS_ACCELERATION) *
                                                                           afRatios[E_RATIOS_ACCELERATION]);
    oEffects.m_vGroundDamping = oBases.m_vGroundLinearDampingBase;
    for (float& fValue : oEffects.m_vGroundDamping)
    {
        fValue += fHandling * afRatios[E_RATIOS_GROUND_LINEAR_DAMPING];
    }
    oEffects.m_fBoostGain = oBases.m_fBoostGain + fHandling * afRatios[E_RATIOS_BOOST_GAIN];
    return oEffects;
}

// The boost gain sets how fast the truck's boost gauge refills while it drifts hard.
void TruckUpgradeEffects::ApplyTo(GwVehicle& oTruck) const
{
    const Corvane::GameServices::Actor& oActor = oTruck.GetOwner();
    oTruck.m_fMotorLifeMax = m_fMotorLife;
    oTruck.m_fBoostGain = m_fBoostGain;
    // Each component is optional: an actor without one skips that part and still takes the others.
    if (RcVehicleCarac* pCarac = oActor.GetComponent<RcVehicleCarac>())
    {
        pCarac->SetBrakingTime(m_fBrakingTime);
    }
    if (RcArcadeGearBox* pGearBox = oActor.GetComponent<RcArcadeGearBox>())
    {
        // The curves are replaced, not added to, so applying the same effects twice changes
        // nothing further.
        pGearBox->m_vSpeed = m_vSpeed;
        pGearBox->m_vAcceleration = m_vAcceleration;
    }
    if (RcVehiclePhysicSettings* pSettings = oActor.GetComponent<RcVehiclePhysicSettings>())
    {
        ApplyDamping(*pSettings, m_vGroundDamping);
    }
}
