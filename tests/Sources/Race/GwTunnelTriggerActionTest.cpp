// A tunnel's action on the trucks that enter and leave its volume: the player's reverb and every truck's
// reflection map, and the level's again on the way out.

#include "Sources/Race/GwTunnelTriggerAction.h"
#include "Common/Racing/Effects/RcLevelCubeMap.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/TriggerVolume.h"
#include "Corvane/Graphics/Mesh.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Corvane;
using Core::Testing::ReadProperties;

namespace
{

// The volume's own codes, so that the tests hand OnTrigger the same values a trigger volume would
// send it.
constexpr int ENTER = GameServices::TriggerVolume::s_iCodeEnter;
constexpr int LEAVE = GameServices::TriggerVolume::s_iCodeLeave;

// A truck whose model is one mesh of one paint material, the truck's private paint as its start would make
// it, and a tunnel with its preset and cube map.
class GwTunnelTriggerActionTruckTest : public GameFixture
{
protected:
    // The order matters. The base set-up comes first, Driver() needs the instance that
    // CreateInstance makes, and the truck needs the model's material before it can be listed as
    // reflecting.
    void SetUp() override
    {
        GameFixture::SetUp();
        Audio::AudioDriver::CreateInstance();
        // The preset in force before any event. A test whose event must change nothing compares
        // the driver with this value.
        Driver().SetReverbPreset("exterior_reverb01");
        auto* pModel = static_cast<GameServices::Mesh*>(
            m_oTruckActor.AddComponent(std::make_unique<GameServices::Mesh>(m_oTruckActor)));
        Core::StrongPtr<Graphics::Mesh> pMesh(new Graphics::Mesh());
        pMesh->AddLOD(
            {Core::ResourcePtrHolder<Graphics::Material>::Load(Core::VirtualPath("DATA:/PAINT.MAT"))});
        // The material is read back from the mesh itself: level of detail 0, first slot. The
        // truck's list and Reflection() therefore look at one and the same material.
        m_pMaterial = pMesh->GetMaterials(0)[0]->GetResource();
        pModel->SetNode(pMesh);
        m_pTruck = static_cast<GwVehicle*>(m_oTruckActor.AddComponent(
            std::make_unique<GwVehicle>(m_oTruckActor, GameServices::CreationDesc{})));
        // Entered by hand in the truck's list of reflecting materials, which is where the test
        // expects the action to find the paint it changes.
        m_pTruck->m_lReflectionMaterials.push_back(m_pMaterial);
        // A failed assertion in SetUp keeps the test body from running, so no test works with a
        // tunnel that lacks its preset or cube map.
        ASSERT_TRUE(ReadProperties(m_oTunnel, "{ ReverbPreset = 'cave', Cubemap = 'DATA:/TUNNEL.DDS' }"));
    }

    // The driver goes before the base fixture is torn down. The actors and the tunnel are members
    // and are destroyed later still, with the fixture object.
    void TearDown() override
    {
        Audio::AudioDriver::DestroyInstance();
        GameFixture::TearDown();
    }

    // Dereferences the instance unchecked, so it may be called only between CreateInstance in
    // SetUp and DestroyInstance in TearDown.
    static Audio::AudioDriver& Driver() { return *Audio::AudioDriver::GetInstance(); }
    // The texture's path the paint reflects, empty for none.
    std::string Reflection() const
    {
        const auto xTexture = m_pMaterial->GetDefinition().GetTexture(Core::StringId("ReflectionMap"));
        return xTexture ? xTexture->GetResource()->GetPath().GetString() : std::string();
    }

    // Declared before the tunnel action, which takes it in its constructor; members are built in
    // this order and destroyed in reverse.
    GameServices::Actor m_oTunnelActor{"Tunnel", 1, nullptr};
    GwTunnelTriggerAction m_oTunnel{m_oTunnelActor, GameServices::CreationDesc{}};
    GameServices::Actor m_oTruckActor{"Truck", 2, nullptr};
    // A plain pointer: the component belongs to m_oTruckActor, which was given it as a unique_ptr.
    GwVehicle* m_pTruck = nullptr;
    Graphics::Material* m_pMaterial = nullptr;
};

} // namespace

// The reverb follows only a truck under human control, while the reflection changes for each of
// the three kinds of control.
TEST_F(GwTunnelTriggerActionTruckTest, APlayerHearsTheTunnelAndEveryTruckReflectsItUntilItLeaves)
{
    GameServices::Actor oSky("Sky", 3, nullptr);
    GameServices::Actor oLevelMap("LevelMap", 4, nullptr);
    // Three cube map components compete for the way out: one with a map on an inactive actor, one
    // on an active actor with no map read, and the level's own. Choosing the first would give
    // SKY.DDS, and the second would have no map to give, so LEVEL.DDS shows that both were passed
    // over.
    RcLevelCubeMap oOff(oSky, GameServices::CreationDesc{});
    RcLevelCubeMap oUnloaded(oLevelMap, GameServices::CreationDesc{});
    RcLevelCubeMap oLevel(oLevelMap, GameServices::CreationDesc{});
    ASSERT_TRUE(ReadProperties(oOff, "{ CubeMap = 'DATA:/SKY.DDS' }"));
    ASSERT_TRUE(ReadProperties(oLevel, "{ CubeMap = 'DATA:/LEVEL.DDS' }"));
    oSky.SetInactive(true);

    struct Case
    {
        int iControl;
        const char* szReverbInside;
        const char* szReverbOutside;
    };
    // The loop starts each case from "stone_room", which is neither the tunnel's preset nor the
    // outside one. For computer and network trucks it must survive both events. For the player,
    // leaving gives "exterior_reverb01" and not the "stone_room" heard before entering.
    const Case aCases[] = {
        {VehicleControl::E_CONTROL_HUMAN, "cave", "exterior_reverb01"},
        {VehicleControl::E_CONTROL_AI, "stone_room", "stone_room"},
        {VehicleControl::E_CONTROL_NETWORK, "stone_room", "stone_room"},
    };
    for (const Case& oCase : aCases)
    {
        m_pTruck->SetControl(VehicleControl(oCase.iControl));
        Driver().SetReverbPreset("stone_room");
        EXPECT_TRUE(m_oTunnel.OnTrigger(&m_oTruckActor, 0, ENTER));
        EXPECT_EQ(Driver().GetReverbPreset(), oCase.szReverbInside) << oCase.iControl;
        // The case before left LEVEL.DDS on the paint, so finding TUNNEL.DDS here proves that this
        // entry set it.
        EXPECT_EQ(Reflection(), "DATA:/TUNNEL.DDS") << oCase.iControl;
        EXPECT_TRUE(m_oTunnel.OnTrigger(&m_oTruckActor, 0, LEAVE));
        EXPECT_EQ(Driver().GetReverbPreset(), oCase.szReverbOutside) << oCase.iControl;
        EXPECT_EQ(Reflection(), "DATA:/LEVEL.DDS") << oCase.iControl;
    }
    m_pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
}

// The two halves share the paint: the tunnel's reflection, kept on leaving, is what the bare
// tunnel must then leave alone.
TEST_F(GwTunnelTriggerActionTruckTest, WithoutACubeMapTheTruckKeepsWhatItReflects)
{
    // No level cube map: leaving keeps the tunnel's reflection.
    EXPECT_TRUE(m_oTunnel.OnTrigger(&m_oTruckActor, 0, ENTER));
    EXPECT_TRUE(m_oTunnel.OnTrigger(&m_oTruckActor, 0, LEAVE));
    EXPECT_EQ(Reflection(), "DATA:/TUNNEL.DDS");

    // A tunnel without a cube map changes no reflection on the way in.
    GwTunnelTriggerAction oBare(m_oTunnelActor, GameServices::CreationDesc{});
    // No properties were read into this action, so it has no cube map, yet it still reports the
    // event as handled.
    EXPECT_TRUE(oBare.OnTrigger(&m_oTruckActor, 0, ENTER));
    EXPECT_EQ(Reflection(), "DATA:/TUNNEL.DDS");
}

// The player's truck exists but is not the actor of the event, so the action must go by the actor
// it is given. A crate and a null actor both return true and leave the starting preset and the
// paint without a reflection.
TEST_F(GwTunnelTriggerActionTruckTest, AnActorWithoutATruckSetsItOffToNoEffect)
{
    m_pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_HUMAN));
    GameServices::Actor oCrate("Crate", 5, nullptr);
    EXPECT_TRUE(m_oTunnel.OnTrigger(&oCrate, 0, ENTER));
    EXPECT_TRUE(m_oTunnel.OnTrigger(nullptr, 0, ENTER));
    EXPECT_EQ(Driver().GetReverbPreset(), "exterior_reverb01");
    EXPECT_EQ(Reflection(), "");
    m_pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
}

// The action keeps no stack of tunnels. The truck enters the outer one, then the inner one, and
// hears "sewer_pipe". When it leaves the outer one the reverb turns to the exterior preset,
// although no event has said that it left the inner one.
TEST_F(GwTunnelTriggerActionTruckTest, OfTwoOverlappingTunnelsTheLastEventWins)
{
    m_pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_HUMAN));
    GwTunnelTriggerAction oInner(m_oTunnelActor, GameServices::CreationDesc{});
    ASSERT_TRUE(ReadProperties(oInner, "{ ReverbPreset = 'sewer_pipe', Cubemap = 'DATA:/PIPE.DDS' }"));
    m_oTunnel.OnTrigger(&m_oTruckActor, 0, ENTER);
    oInner.OnTrigger(&m_oTruckActor, 0, ENTER);
    EXPECT_EQ(Driver().GetReverbPreset(), "sewer_pipe");
    EXPECT_EQ(Reflection(), "DATA:/PIPE.DDS");
    m_oTunnel.OnTrigger(&m_oTruckActor, 0, LEAVE);
    EXPECT_EQ(Driver().GetReverbPreset(), "exterior_reverb01");
    m_pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
}
