#pragma once
// The controller of a vehicle that a player on this machine drives: turns the player's input events
// into the vehicle's driving inputs (Manage slot), with the brake and drift rules of the vehicle's drift
// style, and hands the vehicle to the computer driver (the actor's virtual controller) at the finish. On
// the vehicle actor; it declares no properties.

#include "Common/Racing/Controller/RcController.h"
#include "Common/Racing/Vehicle/VehicleListener.h"

class RcSimuGearBox;
class RcVirtualController;

class RcHumanController : public RcController, public VehicleListener
{
    CV_COMPONENT_RECORD(RcHumanController, RcController);

public:
    // The input events the controller reads (the vehicle binds them).
    static constexpr int s_iAccelerateEvent = 100;
    static constexpr int s_iBrakeEvent = 101;
    static constexpr int s_iSteerLeftEvent = 102;
    static constexpr int s_iSteerRightEvent = 103;
    static constexpr int s_iSteeringAxisEvent = 104;
    static constexpr int s_iBoostEvent = 109;
    static constexpr int s_iHandbrakeEvent = 111;
    static constexpr int s_iShiftUpEvent = 112;
    static constexpr int s_iShiftDownEvent = 113;
    static constexpr int s_iHornEvent = 115;
    // The player's Validate.
    static constexpr int s_iValidateEvent = 38;
    // Throttle inputs from -0.1 to 0.1 count as none.
    static constexpr float s_fThrottleDeadZone = 0.1f;

    RcHumanController(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Outside the editor: takes the actor's virtual controller (enabled exactly when the vehicle's
    // "Control" is AI) and manual gearbox, and listens for the vehicle's finish. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor, for a Human vehicle while the developer menu is closed: the player's Validate
    // during the intro of a race outside a network session starts the countdown; then, while the computer
    // does not drive, the player's driving inputs (none in the air) and the manual gear shifts. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // The virtual controller's reset, and enabled again exactly when the vehicle's "Control" is AI.
    void Reset() override;
    void SetVehicle(RcVehicle* pVehicle) override;
    float GetSteering() const override { return -GetSteeringInput(); }
    float GetThrottle() const override { return GetThrottleInput(); }
    // At the finish the computer drives a Human vehicle on over the line.
    void OnVehicleEvent(const int& iType, void* pData) override;

    // -1 to 1 from the accelerate and brake events, by the drift style.
    virtual float GetThrottleInput() const;
    // -1 to 1 from the steering axis, else the two steering events.
    virtual float GetSteeringInput() const;
    // On: the player's controller stops writing and the computer drives.
    virtual void SetAutoPilot(bool bOn);
    // The drift request and, while braking, the braking throttle, by the drift style; the two inputs are
    // the frame's throttle and steering, which no style reads.
    virtual void UpdateBrakes(float fThrottle, float fSteering);

    bool m_bCountdownThrottleAllowed = true; // false: no throttle while the race counts down
    RcVirtualController* m_pVirtualController = nullptr;
    RcSimuGearBox* m_pManualGearBox = nullptr;

private:
    int PlayerIndex() const;
    // The state of an input event for the vehicle's player; 0 without a vehicle.
    int GetEventState(int iEvent) const;
    void SkipIntroOnValidate() const;
    void WriteDrivingInputs();
    void ShiftGears();
    // The handbrake's drift: the drift request and the braking against the motion.
    void HandbrakeDrift(float fQuantity);
};
