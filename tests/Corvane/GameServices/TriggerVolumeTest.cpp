#include "Corvane/GameServices/TriggerVolume.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Quaternion.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

using VolumeTest = Core::Testing::EngineFixture;

} // namespace

// The volume is its actor's box of half extents its world scale, turned with the actor.
TEST_F(VolumeTest, AnActorIsToldOnceWhenItEntersAndOnceWhenItLeaves)
{
    GameServices::Actor oTunnel("Tunnel", 1, nullptr);
    oTunnel.SetPos({100.0f, 0.0f, 0.0f});
    oTunnel.SetScale({20.0f, 4.0f, 3.0f});
    oTunnel.SetQuaternion(Math::Quaternion({0.0f, 0.0f, 1.0f}, Math::HALF_PI));
    GameServices::TriggerVolume oVolume(oTunnel);
    GameServices::Actor oTruck("Truck", 2, nullptr);
    GameServices::Actor oOther("Other", 3, nullptr);

    struct Step
    {
        Math::Vector3 vPosition;
        int iCode;
    };
    // Turned a quarter about Z, the tunnel runs along world Y: 20 m either side, 4 m across.
    const Step aSteps[] = {
        {{100.0f, -25.0f, 0.0f}, 0},
        {{100.0f, -19.0f, 0.0f}, GameServices::TriggerVolume::s_iCodeEnter},
        {{102.0f, 0.0f, 1.0f}, 0},
        {{105.0f, 0.0f, 1.0f}, GameServices::TriggerVolume::s_iCodeLeave},
        {{105.0f, 0.0f, 1.0f}, 0},
        {{100.0f, 10.0f, -2.9f}, GameServices::TriggerVolume::s_iCodeEnter},
        {{100.0f, 10.0f, 3.5f}, GameServices::TriggerVolume::s_iCodeLeave},
    };
    for (const Step& oStep : aSteps)
    {
        oTruck.SetPos(oStep.vPosition);
        EXPECT_EQ(oVolume.TestActor(oTruck), oStep.iCode)
            << oStep.vPosition.x << " " << oStep.vPosition.y << " " << oStep.vPosition.z;
        // Another actor outside is not confused with the one inside.
        EXPECT_EQ(oVolume.TestActor(oOther), 0);
    }
}
