/*
 * Builds a small physics world with a started level, and puts vehicles or bare trucks into it.
 * SetUp replaces two collision globals and creates settings, physics, ground, race session and
 * level in that order; TearDown takes them down in reverse. AddVehicle and AddPhysicTruck first
 * assemble an actor with its wheel children, then let the level's CatchUp start it, because the
 * level's own start is already past. FixtureVehiclePhysic gathers those wheels when it starts and
 * afterwards answers motion queries straight from the rigid body. RunFrames then drives the
 * level's slots around the physics step.
 */
#include "tests/Support/Racing/VehicleFixture.h"

#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcArcadeGearBox.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Common/Racing/Wheel/WheelAxle.h"
#include "Common/Racing/Wheel/WheelSide.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"

using namespace Corvane;
using Corvane::Core::Testing::AddTo;

namespace
{

// The wheels of the sample truck: front wheels at -2 m, rear wheels at +2 m along the body's Y axis, their
// anchors 1 m below the body's origin.
struct WheelPlace
{
    const char* szName;
    Math::Vector3 vOffset;
    int iSide;
    int iAxle;
};
// AddPhysicTruck copies this order into PhysicTruck::apWheels, which has four places: moving a row
// changes which wheel a test reads, and a fifth row would need a larger array.
const WheelPlace s_aWheels[] = {
    {"Wheel_FL",
     {-1.0f, -2.0f, -VehicleWorld::ANCHOR_DEPTH},
     WheelSide::E_SIDE_LEFT,
     WheelAxle::E_AXLE_FRONT},
    {"Wheel_FR",
     {1.0f, -2.0f, -VehicleWorld::ANCHOR_DEPTH},
     WheelSide::E_SIDE_RIGHT,
     WheelAxle::E_AXLE_FRONT},
    {"Wheel_RL", {-1.0f, 2.0f, -VehicleWorld::ANCHOR_DEPTH}, WheelSide::E_SIDE_LEFT, WheelAxle::E_AXLE_REAR},
    {"Wheel_RR", {1.0f, 2.0f, -VehicleWorld::ANCHOR_DEPTH}, WheelSide::E_SIDE_RIGHT, WheelAxle::E_AXLE_REAR}};

RcVehiclePhysicSettings* AddSamplePhysicSettings(GameServices::Actor& oActor)
{
    auto* pSettings = AddTo<RcVehiclePhysicSettings>(oActor);
    pSettings->m_vMassSize = {2.5f, 7.0f, 3.0f};
    pSettings->m_fGripScaling = 1.0f;
    pSettings->m_fMaxNormalRatio = 2.0f;
    pSettings->m_fStabilityControl = 0.5f;
    pSettings->m_vSurfaceId = {"$GROUND", "$SAND"};
    return pSettings;
}

RcGenericPhysicWheel* AddSampleWheel(GameServices::Actor& oActor)
{
    auto* pWheel = AddTo<RcGenericPhysicWheel>(oActor);
    pWheel->SetRadius(0.5f);
    pWheel->m_fSuspensionSpring = VehicleWorld::SPRING;
    pWheel->m_fSuspensionDamping = VehicleWorld::DAMPING;
    pWheel->m_fSuspensionMaxCompression = VehicleWorld::MAX_COMPRESSION;
    pWheel->m_vNormalGrip = {1.0f, 1.0f};
    pWheel->m_fLongGrip = 1.0f;
    pWheel->m_fLatGrip = 1.0f;
    return pWheel;
}

GameServices::RigidBody* AddBody(GameServices::Actor& oActor, float fMass, float fHeight = 1.5f)
{
    auto* pBody = AddTo<GameServices::RigidBody>(oActor);
    pBody->m_vShapes.push_back(Physics::ShapeDesc());
    pBody->m_vShapes.back().m_vDimensions = {2.5f, 6.0f, fHeight};
    pBody->m_oBody.m_fMass = fMass;
    pBody->SetCollisionGroup(VehicleWorld::TRUCK_GROUP);
    return pBody;
}

void PlaceWheel(RcPhysicWheel& oWheel, const WheelPlace& oPlace)
{
    oWheel.m_vOffset = oPlace.vOffset;
    oWheel.m_eSide = WheelSide(oPlace.iSide);
    oWheel.m_eAxle = WheelAxle(oPlace.iAxle);
}

} // namespace

void AddSampleCarac(GameServices::Actor& oActor)
{
    auto* pCarac = AddTo<RcVehicleCarac>(oActor);
    pCarac->SetBrakingTime(3.0f);
    pCarac->SetDecelerationTime(10.0f);
    pCarac->SetTimeToMaxSteering(0.3f);
    pCarac->SetTimeToResetSteering(0.2f);
    // The speeds and the turning radii pair up by index, so 40 km/h goes with 14 m and 80 km/h
    // with 35 m. Both lists must keep the same length.
    pCarac->SetSpeedRef({0.0f, 40.0f, 80.0f, 130.0f});
    pCarac->SetTurningRadius({5.0f, 14.0f, 35.0f, 70.0f});
}

void AddSampleGearBox(GameServices::Actor& oActor)
{
    auto* pGearBox = AddTo<RcArcadeGearBox>(oActor);
    // The two lists run in parallel with six entries each, from 0 and 0 to 130 and 20. The last
    // speed matches the top of AddSampleCarac's speed references.
    pGearBox->m_vSpeed = {0.0f, 30.0f, 60.0f, 90.0f, 110.0f, 130.0f};
    pGearBox->m_vAcceleration = {0.0f, 2.5f, 6.0f, 11.0f, 16.0f, 20.0f};
    pGearBox->SetReverseMaxSpeedKmh(30.0f);
}

FixtureVehiclePhysic::FixtureVehiclePhysic(GameServices::Actor& oOwner,
                                           const GameServices::CreationDesc& oDesc)
    : RcVehiclePhysic(oOwner, oDesc)
{
}

// Runs when the level starts the actor, so the wheel children must exist by then. The count
// restarts at zero, which lets a second start fill the array from its beginning instead of
// appending.
int FixtureVehiclePhysic::Start(Game::GameContext&)
{
    m_nWheelCount = 0;
    for (const auto& pChild : GetOwner().GetChildren())
    {
        RcPhysicWheel* pWheel = pChild->GetComponent<RcPhysicWheel>();
        // Children without a wheel component are passed over. A fifth wheel would not fit the
        // array, so it is neither stored nor given the rigid body.
        if (pWheel && m_nWheelCount < m_apWheels.size())
        {
            pWheel->m_pRigidBody = m_pRigidBody;
            m_apWheels[m_nWheelCount++] = pWheel;
        }
    }
    // Counts the wheels found, not their contact flags: four physic wheels that have yet to touch
    // anything still give 4.
    m_nGroundedWheels = static_cast<int>(m_nWheelCount);
    return 0;
}

void FixtureVehiclePhysic::ResetMotion()
{
    // Counted even when there is no body to stop, so a test can tell that the call was made.
    ++m_iResets;
    if (Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr)
    {
        pBody->SetLinearVelocity(Math::Vector3());
        pBody->SetAngularVelocity(Math::Vector3());
    }
}

Math::Vector3 FixtureVehiclePhysic::GetLinearVelocity() const
{
    const Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    return pBody ? pBody->GetLinearVelocity() : Math::Vector3();
}

// Extrapolates in a straight line from the current velocity, without gravity or turning: at 12
// m/s, half a second puts the result 6 m ahead. Without a body it gives the zero vector.
Math::Vector3 FixtureVehiclePhysic::GetPredictedPosition(float fTime) const
{
    const Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    return pBody ? pBody->GetGlobalPosition() + pBody->GetLinearVelocity() * fTime : Math::Vector3();
}

// Moves the physics body and the owning actor together, so that neither is left at the old place
// until the next step. The velocities are cleared here and not through ResetMotion, so m_iResets
// does not count teleports. The actor moves even when there is no body.
void FixtureVehiclePhysic::SetPose(const Math::Vector3& vPosition, const Math::Quaternion& qOrientation)
{
    if (Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr)
    {
        pBody->SetGlobalPose(Math::Matrix34(qOrientation, vPosition));
        pBody->SetLinearVelocity(Math::Vector3());
        pBody->SetAngularVelocity(Math::Vector3());
    }
    GetOwner().SetWorldPos(vPosition);
    GetOwner().SetWorldQuaternion(qOrientation);
}

void VehicleWorld::SetUp()
{
    EngineFixture::SetUp();
    // Both globals are saved before they are overwritten, since TearDown restores them from these
    // members.
    m_uRespawnGroup = g_uRespawnCollisionGroup;
    g_uRespawnCollisionGroup = 9;
    m_uWheelRayGroupMask = g_uWheelRayGroupMask;
    // Bits 2 to 6 and bit 9 are clear and all others set. Read as one bit per group, this leaves
    // out the trucks' group 2 and keeps the ground's group 0.
    g_uWheelRayGroupMask = 0xFFFFFD83u;
    m_pSettings = std::make_unique<RcSettingMgr>();
    m_pSettings->CreateRoot();
    g_pRcSettingMgr = m_pSettings.get();
    Physics::PhysicsManagerDesc oDesc;
    // Group 9, the respawn group set above, passes through trucks (2), group 6 and itself, but
    // keeps its contact with the ground.
    for (int iGroup : {2, 6, 9})
    {
        oDesc.SetGroupCollisionFlag(9, iGroup, false);
    }
    // Groups 5 and 10 lose contact with every group, the ground included.
    for (int iGroup = 0; iGroup < Physics::PhysicsManagerDesc::s_iGroupCount; ++iGroup)
    {
        oDesc.SetGroupCollisionFlag(5, iGroup, false);
        // The showroom cars' capsules (10) only answer rays.
        oDesc.SetGroupCollisionFlag(10, iGroup, false);
    }
    // A truck's hanging body parts (3) touch only the world, its fallen ones (4) the trucks too.
    for (int iGroup : {2, 3, 4, 6, 9})
    {
        oDesc.SetGroupCollisionFlag(3, iGroup, false);
    }
    oDesc.SetGroupCollisionFlag(4, 6, false);
    oDesc.SetGroupCollisionFlag(4, 9, false);
    m_pPhysics = std::make_unique<Physics::PhysicsManager>();
    // A failed creation leaves SetUp here, before anything that needs the physics world is made;
    // TearDown copes, as resetting an empty pointer does nothing.
    ASSERT_EQ(m_pPhysics->Create(oDesc), 0);
    Physics::ActorDesc oGround;
    oGround.m_vShapes.push_back(Physics::ShapeDesc());
    oGround.m_vShapes.back().m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
    oGround.m_iCollisionGroup = GROUND_GROUP;
    // The description takes a bare pointer, so the fixture owns the material. Holding it by
    // unique_ptr keeps its address when AddGroundBox makes the vector grow, and it outlives the
    // physics world, which TearDown destroys while the vector still stands.
    m_vMaterials.push_back(std::make_unique<Physics::PhysicalMaterial>("$GROUND", 0x20u));
    oGround.m_pMaterial = m_vMaterials.back().get();
    Physics::PhysicsFactory::CreateActor(oGround);
    m_pRaceManager = std::make_unique<TestRaceSession>();
    m_pLevel = std::make_unique<GameServices::Level>("DATA:/LEVELS/TEST.CLM");
    m_pLevel->PostObjectInit(QelGameContext::GetInstance());
    // The level starts while still empty; actors created later are started one by one through
    // CatchUp.
    m_pLevel->StartActors();
}

void VehicleWorld::TearDown()
{
    // The level goes before the physics world and the settings, so its actors are destroyed while
    // both still exist.
    m_pLevel.reset();
    m_pRaceManager.reset();
    m_pPhysics.reset();
    m_pSettings.reset();
    g_uRespawnCollisionGroup = m_uRespawnGroup;
    g_uWheelRayGroupMask = m_uWheelRayGroupMask;
    QelGameEngine::ClearVibrations();
    EngineFixture::TearDown();
}

RcVehicle* VehicleWorld::AddVehicle(const char* szName, const Math::Vector3& vPosition,
                                    const VehicleRecipe& oRecipe)
{
    GameServices::Actor* pActor = m_pLevel->CreateActor(szName, nullptr);
    pActor->SetPos(vPosition);
    // The mesh component is there in either case; bModel only decides whether it gets a node.
    auto* pMesh = AddTo<GameServices::Mesh>(*pActor);
    if (oRecipe.bModel)
    {
        pMesh->SetNode(new Graphics::GraphNode());
    }
    AddBody(*pActor, oRecipe.fMass);
    if (oRecipe.pfnAddPhysic)
    {
        oRecipe.pfnAddPhysic(*pActor);
    }
    else
    {
        AddTo<FixtureVehiclePhysic>(*pActor);
    }
    if (oRecipe.bPhysicWheels)
    {
        AddSamplePhysicSettings(*pActor);
    }
    if (oRecipe.bCarac)
    {
        AddSampleCarac(*pActor);
    }
    // A gearbox function wins over the flag: it is called even when bGearBox is false.
    if (oRecipe.pfnAddGearBox)
    {
        oRecipe.pfnAddGearBox(*pActor);
    }
    else if (oRecipe.bGearBox)
    {
        AddSampleGearBox(*pActor);
    }
    if (oRecipe.bRaceStats)
    {
        AddTo<RcVehicleRaceStats>(*pActor);
    }
    // The vehicle component comes after the body, physics, characteristics and gearbox, and a
    // replacement function is called at the same point, so it can rely on those the recipe asked
    // for.
    RcVehicle* pVehicle = oRecipe.pfnAddVehicle ? oRecipe.pfnAddVehicle(*pActor) : AddTo<RcVehicle>(*pActor);
    pVehicle->m_vPhysicBoxDimension = oRecipe.vBoxSize;
    pVehicle->m_vPhysicBoxOffset = {0.0f, 0.0f, 1.3f};
    pVehicle->m_fRespawnRadius = 3.0f;
    pVehicle->m_eControl = VehicleControl(oRecipe.iControl);
    for (const WheelPlace& oPlace : s_aWheels)
    {
        GameServices::Actor* pWheelActor = m_pLevel->CreateActor(oPlace.szName, pActor);
        // The wheel base probes no ground: the contact state stays what the test sets.
        RcPhysicWheel* pWheel =
            oRecipe.bPhysicWheels ? AddSampleWheel(*pWheelActor) : AddTo<RcPhysicWheel>(*pWheelActor);
        PlaceWheel(*pWheel, oPlace);
        pWheel->m_bOnGround = !oRecipe.bPhysicWheels;
        pWheel->m_vContactNormal = Math::V_VECTOR3_Z;
        AddTo<GameServices::Mesh>(*pWheelActor)->SetNode(new Graphics::GraphNode());
    }
    if (oRecipe.fnAddMore)
    {
        oRecipe.fnAddMore(*pActor);
    }
    // Starting waits until wheels and extra components are in place. The result is kept and not
    // checked, so a test can also build a vehicle whose start fails.
    m_iStartResult = m_pLevel->CatchUp(*pActor);
    return pVehicle;
}

// A body of 1.2 m in height keeps clear of the ground even at the wheels' full compression.
PhysicTruck VehicleWorld::AddPhysicTruck(const char* szName, const Math::Vector3& vPosition)
{
    PhysicTruck oTruck;
    oTruck.pActor = m_pLevel->CreateActor(szName, nullptr);
    oTruck.pActor->SetPos(vPosition);
    oTruck.pBody = AddBody(*oTruck.pActor, MASS, 1.2f);
    AddTo<FixtureVehiclePhysic>(*oTruck.pActor);
    oTruck.pSettings = AddSamplePhysicSettings(*oTruck.pActor);
    // The physics component is already on the actor, but it only looks for wheels in Start, which
    // CatchUp brings about after this loop.
    for (std::size_t i = 0; i < std::size(s_aWheels); ++i)
    {
        GameServices::Actor* pWheelActor = m_pLevel->CreateActor(s_aWheels[i].szName, oTruck.pActor);
        oTruck.apWheels[i] = AddSampleWheel(*pWheelActor);
        PlaceWheel(*oTruck.apWheels[i], s_aWheels[i]);
    }
    EXPECT_EQ(m_pLevel->CatchUp(*oTruck.pActor), 0);
    return oTruck;
}

void VehicleWorld::AddGroundBox(const Math::Vector3& vCentre, const Math::Vector3& vSize,
                                std::uint32_t uFlags, int iGroup)
{
    // Each box gets a material of its own, so boxes with different flags can stand side by side
    // although they share a name.
    m_vMaterials.push_back(std::make_unique<Physics::PhysicalMaterial>("$TEST", uFlags));
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = vSize;
    oDesc.m_oGlobalPose.SetTranslation(vCentre);
    oDesc.m_iCollisionGroup = iGroup;
    oDesc.m_pMaterial = m_vMaterials.back().get();
    Physics::PhysicsFactory::CreateActor(oDesc);
}

// Each pass advances by FRAME, so 60 frames make one second; zero or a negative count runs
// nothing.
void VehicleWorld::RunFrames(int iFrames)
{
    Game::GameContext& oContext = QelGameContext::GetInstance();
    for (int i = 0; i < iFrames; ++i)
    {
        // The clock moves first, so that all slots of this pass see the new frame. The physics
        // step must stay between its two slots: the earlier one prepares it and the later one sees
        // its outcome.
        BeginFrame();
        m_pLevel->RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, FRAME);
        m_pLevel->RunSlot(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP, oContext, FRAME);
        m_pPhysics->Step(FRAME);
        m_pLevel->RunSlot(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, oContext, FRAME);
        m_pLevel->RunSlot(GameServices::E_CALLBACK_POST_STEP, oContext, FRAME);
        m_pLevel->RunSlot(GameServices::E_CALLBACK_POST_MANAGE, oContext, FRAME);
        m_pLevel->RunSlot(GameServices::E_CALLBACK_POST_UPDATE, oContext, FRAME);
    }
}

void VehicleWorld::BeginFrame()
{
    QelGameContext::GetInstance().BeginFrame(FRAME, false);
}
