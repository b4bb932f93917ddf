#pragma once
// Two copies of one truck for the network tests, in the vehicle world: the sender, driven on this peer by a
// controller whose throttle and steering a test sets, and the copy, a Network vehicle that its network
// controller feeds with what the sender writes, as the other peer's copy would be fed. The copy stands 3 m
// beside the sender, both at rest on the ground; they stand for one truck on two peers and never touch.

#include "Common/Racing/Controller/RcController.h"
#include "Common/Racing/Controller/RcNetworkController.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"
#include "Platform/RakNet/BitStream.h"

#include "tests/Support/Racing/VehicleFixture.h"

namespace Corvane::Physics
{
class Actor;
}

// A controller that asks for what the test sets.
class ScriptedController : public RcController
{
    CV_COMPONENT_RECORD(ScriptedController, RcController);

public:
    using RcController::RcController;
    float GetThrottle() const override { return m_fThrottle; }
    float GetSteering() const override { return m_fSteering; }

    float m_fThrottle = 0.0f;
    float m_fSteering = 0.0f;
};

class NetworkPairWorld : public VehicleWorld
{
protected:
    void SetUp() override;

    // The sender's controller block, as the copy's peer receives it.
    RakNet::BitStream Send() const;
    // The sender's block read by the copy's network controller; what its ReadNetworkState gave. The sender's
    // body motion it carried is kept in the m_vSent and m_qSent fields.
    bool Deliver(float fLatency = 0.05f);
    // The world's physics step and the slots around it, without the frame's driving; the copy's body pose
    // and velocity between the step and the slot after it are kept in the m_xStepped fields.
    void StepPhysics();
    // Gives the sender's body this motion (world space) and the vehicle this speed.
    void SetSenderMotion(const Corvane::Math::Quaternion& qOrientation,
                         const Corvane::Math::Vector3& vVelocity,
                         const Corvane::Math::Vector3& vAngularVelocity, float fSpeed);

    Corvane::Physics::Actor& SenderBody() const;
    Corvane::Physics::Actor& CopyBody() const;

    RcVehicle* m_pSender = nullptr;
    ScriptedController* m_pSenderController = nullptr;
    RcVehicle* m_pCopy = nullptr;
    RcNetworkController* m_pCopyController = nullptr;
    Corvane::Math::Vector3 m_vSentPosition;
    Corvane::Math::Quaternion m_qSentOrientation;
    Corvane::Math::Vector3 m_vSentVelocity;
    Corvane::Math::Vector3 m_vSentAngularVelocity;
    Corvane::Math::Vector3 m_vStepped;
    Corvane::Math::Quaternion m_qStepped;
    Corvane::Math::Vector3 m_vSteppedVelocity;
};
