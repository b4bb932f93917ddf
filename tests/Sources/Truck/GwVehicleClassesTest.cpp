// The game's vehicle classes: what their properties do beyond storing a value. Their records and start
// values are in the registry dump.

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Core::Testing::ReadProperties;

namespace
{

class GwVehicleClassesTest : public GameFixture
{
};

} // namespace

TEST_F(GwVehicleClassesTest, ATruckTakesEveryModelAndRefusesAnUnknownOne)
{
    GameServices::Actor oActor("TRUCK_LN_03", 1, nullptr);
    GwVehicle oTruck(oActor, GameServices::CreationDesc{});
    const char* aModels[] = {"COE_1", "COE_2", "COE_3", "LN_1", "LN_2", "LN_3"};
    // The loop index doubles as the expected enum value, so the array must keep the enum's order:
    // LN_1 at index 3 must read back as 3.
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE(ReadProperties(oTruck, std::string("{ TruckType = '") + aModels[i] + "' }"));
        EXPECT_EQ(static_cast<int>(oTruck.m_eTruckType), i) << aModels[i];
    }
    // The bare 3 is refused although it equals the value of LN_1: a model is read by its name, not
    // its number.
    for (const char* szBad : {"\"LN_4\"", "\"The end\"", "3"})
    {
        // Emptied on each pass, so that a report found below comes from this value and not from
        // the one before.
        Core::DataCheck::ClearReports();
        EXPECT_FALSE(ReadProperties(oTruck, std::string("{ TruckType = ") + szBad + " }")) << szBad;
        EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << szBad;
        // LN_3 is left from the last pass of the loop above; a refused value must not change it.
        EXPECT_EQ(oTruck.m_eTruckType.GetName(), Core::StringId("LN_3")) << szBad;
    }
}
