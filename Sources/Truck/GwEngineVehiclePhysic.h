#pragma once
// The truck's vehicle physics: the general vehicle physics with the truck's own after-physics step
// (AfterPhysicsStep slot): the lean against walls instead of a two-wheeler's lean, a drift that takes the
// drift grip outright, only the side damping following the speed, and a measured turning radius for the
// debug display. On the truck actor.

#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"

class GwEngineVehiclePhysic : public RcEngineVehiclePhysic
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwEngineVehiclePhysic, RcEngineVehiclePhysic);

public:
    // The anti-sway bars push along the world's Y axis, across the axle's partner; a bar along the
    // suspension would push along Z.
    static constexpr Corvane::Math::Vector3 s_vAntiSwayDirection{0.0f, 1.0f, 0.0f};
    // m: the turning radius shown while the truck does not turn.
    static constexpr float s_fStraightRadius = 1000.0f;

    GwEngineVehiclePhysic(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc);

    // The stabilising loads, the grip of the next step, the dampings, the re-sync when rolling backwards
    // and, with the settings' debug display, the measured turning radius. 0.
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;

    float GetMaxIncline() const { return m_fMaxIncline; }
    void SetMaxIncline(const float& fDegrees) { m_fMaxIncline = fDegrees; }

    // The lean (radians) the roll spring aims at when wheels of one side (iSide +1 left, -1 right, 0 none)
    // touch a wall: that of a turn of the radius the side's steering lock gives at fForwardSpeed (m/s),
    // scaled down within fMaxIncline (degrees) when the steepest lean of the vehicle's own turning radius
    // fTurnRadius (m) is past it. fCut (radians) is what the lean could not take, signed like the lean.
    static float GetWallRideLean(int iSide, float fWheelBase, float fForwardSpeed, float fTurnRadius,
                                 float fGravity, float fMaxIncline, float& fCut);

    float m_fMaxIncline = 30.0f;    // degrees: the largest lean the roll spring aims at
    float m_fMeasuredRadius = 0.0f; // m, signed by the turn: speed over yaw rate (debug display)

protected:
    // The wall-ride lean of this step, the centre of mass swung by the cut.
    float ComputeLean(const StepFrame& oFrame) override;

private:
    void MeasureTurningRadius(const StepFrame& oFrame);
};
