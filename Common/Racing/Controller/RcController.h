#pragma once
// The base of a vehicle's controllers: the components on the vehicle actor that write the vehicle's
// driving inputs every frame (Manage slot), and carry them, with the vehicle's state, to the other peers
// of an online race. Never created on its own; it declares no properties. The vehicle never asks which
// controller drives it: its "Control" and its AI-driving flag decide which of them writes.

#include "Corvane/GameServices/Component.h"

class RcVehicle;

namespace RakNet
{
class BitStream;
}

class RcController : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcController, Corvane::GameServices::Component);

public:
    RcController(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The component's own, then the actor's vehicle.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;

    // The controller's requests back to rest; nothing here.
    virtual void Reset() {}
    virtual void SetVehicle(RcVehicle* pVehicle) { m_pVehicle = pVehicle; }
    // -1 to 1: what the controller asks of the vehicle; none here.
    virtual float GetSteering() const { return 0.0f; }
    virtual float GetThrottle() const { return 0.0f; }
    // The vehicle's state (fLatency seconds old), then the throttle and the steering the sender's controller
    // asked for, into the received throttle and steering. False when the vehicle refuses the state: the
    // controller then takes nothing either.
    virtual bool ReadNetworkState(RakNet::BitStream& oStream, float fLatency);
    // A disabled controller writes nothing to its vehicle.
    virtual void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsEnabled() const { return m_bEnabled; }
    RcVehicle* GetVehicle() const { return m_pVehicle; }

    // The vehicle's state, then GetThrottle and GetSteering as whole hundredths, one signed byte each
    // (-100 to 100). Nothing without a vehicle.
    void WriteNetworkState(RakNet::BitStream& oStream) const;

    RcVehicle* m_pVehicle = nullptr;
    bool m_bEnabled = true;
    float m_fReceivedThrottle = 0.0f; // -1 to 1, from the last state received
    float m_fReceivedSteering = 0.0f; // -1 to 1, from the last state received
};
