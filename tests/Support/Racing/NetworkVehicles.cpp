/*
 * Builds the two trucks and passes the controller block from one to the other through a stream in
 * memory, without a connection. A test sets the sender's motion, calls Deliver to record that
 * motion and have the copy read the block, then StepPhysics to see how the copy answers. The
 * recorded fields keep their values until the next call of the same method.
 */
#include "tests/Support/Racing/NetworkVehicles.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"

using namespace Corvane;

namespace
{

// The actor takes ownership; the typed pointer returned is borrowed and lives no longer than the
// component.
template <class T> T* Add(GameServices::Actor& oActor)
{
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc())));
}

// The controllers go first, as on a truck: they write the vehicle's inputs before it drives.
RcVehicle* AddSenderParts(GameServices::Actor& oActor)
{
    Add<ScriptedController>(oActor);
    return Add<RcVehicle>(oActor);
}

RcVehicle* AddCopyParts(GameServices::Actor& oActor)
{
    Add<RcNetworkController>(oActor);
    return Add<RcVehicle>(oActor);
}

Physics::Actor& BodyOf(const RcVehicle& oVehicle)
{
    return *oVehicle.m_pRigidBody->GetPhysicActor(0);
}

} // namespace

void NetworkPairWorld::SetUp()
{
    VehicleWorld::SetUp();
    VehicleRecipe oSender;
    oSender.pfnAddVehicle = &AddSenderParts;
    m_pSender = AddVehicle("Sender", {0.0f, 0.0f, 0.75f}, oSender);
    m_pSenderController = m_pSender->GetOwner().GetComponent<ScriptedController>();
    // The two stand for one truck on two peers: the sender passes through the copy, in the respawn group.
    m_pSender->m_pRigidBody->SetCollisionGroup(static_cast<int>(g_uRespawnCollisionGroup));
    // Both the current and the saved group get the respawn group, so a restore from the saved one
    // changes nothing.
    m_pSender->m_iSavedCollisionGroup = static_cast<int>(g_uRespawnCollisionGroup);
    VehicleRecipe oCopy;
    oCopy.pfnAddVehicle = &AddCopyParts;
    oCopy.iControl = VehicleControl::E_CONTROL_NETWORK;
    m_pCopy = AddVehicle("Copy", {3.0f, 0.0f, 0.75f}, oCopy);
    m_pCopyController = m_pCopy->GetOwner().GetComponent<RcNetworkController>();
    ASSERT_EQ(m_iStartResult, 0);
    ASSERT_TRUE(m_pSenderController && m_pCopyController);
}

RakNet::BitStream NetworkPairWorld::Send() const
{
    RakNet::BitStream oStream;
    m_pSenderController->WriteNetworkState(oStream);
    // Rebuilt from whole bytes, as a received packet is: reading starts at the front, and 13 bits
    // written arrive as 2 bytes, with the padding bits included.
    return RakNet::BitStream(oStream.GetData(), oStream.GetNumberOfBytesUsed());
}

bool NetworkPairWorld::Deliver(float fLatency)
{
    // Taken before anything else runs, so a test compares the copy with the state the block was
    // written from.
    m_vSentPosition = SenderBody().GetGlobalPosition();
    m_qSentOrientation = SenderBody().GetGlobalOrientation();
    m_vSentVelocity = SenderBody().GetLinearVelocity();
    m_vSentAngularVelocity = SenderBody().GetAngularVelocity();
    RakNet::BitStream oStream = Send();
    return m_pCopyController->ReadNetworkState(oStream, fLatency);
}

void NetworkPairWorld::StepPhysics()
{
    Game::GameContext& oContext = QelGameContext::GetInstance();
    BeginFrame();
    m_pLevel->RunSlot(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP, oContext, FRAME);
    m_pPhysics->Step(FRAME);
    // Read before the slot below, whose handlers may correct the body; afterwards the step's own
    // motion could not be told from their correction.
    m_vStepped = CopyBody().GetGlobalPosition();
    m_qStepped = CopyBody().GetGlobalOrientation();
    m_vSteppedVelocity = CopyBody().GetLinearVelocity();
    m_pLevel->RunSlot(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, oContext, FRAME);
}

void NetworkPairWorld::SetSenderMotion(const Math::Quaternion& qOrientation, const Math::Vector3& vVelocity,
                                       const Math::Vector3& vAngularVelocity, float fSpeed)
{
    Physics::Actor& oBody = SenderBody();
    // The position is kept. The vehicle's speed is a separate field, so the caller has to pass one
    // that agrees with the velocity if the two are to match.
    oBody.SetGlobalPose(Math::Matrix34(qOrientation, oBody.GetGlobalPosition()));
    oBody.SetLinearVelocity(vVelocity);
    oBody.SetAngularVelocity(vAngularVelocity);
    m_pSender->m_fSpeed = fSpeed;
}

Physics::Actor& NetworkPairWorld::SenderBody() const
{
    return BodyOf(*m_pSender);
}

Physics::Actor& NetworkPairWorld::CopyBody() const
{
    return BodyOf(*m_pCopy);
}
