/*
 * Checks the vehicle components through their type records and their properties written as text.
 * The first test makes each component on a fresh actor, compares its type and parent names, and
 * writes its properties out to be matched against a table. The second goes the other way and reads
 * text into a GwVehicle, to show which truck models it accepts. The strings at the top hold the
 * start of the expected text for the two rows with the longest inherited part.
 */
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/GwArcadeGearBox.h"
#include "Sources/GwEngineVehiclePhysic.h"
#include "Sources/GwPlayerController.h"
#include "Sources/GwVehicle.h"
#include "Sources/GwVehicleSnd.h"

#include "tests/Support/PropertyText.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

using namespace Corvane;

namespace
{

using Core::Testing::Make;
using Core::Testing::MakeFunction;
using Core::Testing::ReadProperties;
using Core::Testing::WriteProperties;

// Inherited properties are written first, so the GwVehicle row appends its own entries to this
// text. The closing comma and space belong to the written form and also join the two parts.
const std::string s_sVehicleStart =
    "[\"Camera target offset\"] = {0, 0, 0}, [\"Usual handicap\"] = 0, [\"Control\"] = \"AI\", "
    "[\"Drift Style\"] = \"Handbrake\", [\"Motor Life\"] = 100, [\"Front Camera Offset\"] = {0, -1.5, 1}, "
    "[\"Back Camera Offset\"] = {0, 2, 1}, [\"PhysicBox Offset\"] = {0, 0, 0}, "
    "[\"PhysicBox Dimemsion\"] = {0, 0, 0}, [\"Radius Sphere Respawn\"] = 0, ";

const std::string s_sVehicleSoundStart =
    "[\"Engine bank index\"] = 0, [\"Engine gain\"] = 0, [\"Engine original rpm\"] = 0, "
    "[\"Gear shift bank index\"] = 0, [\"Gear shift gain\"] = 0, [\"Brake bank index\"] = 0, "
    "[\"Brake gain\"] = 0, [\"Skid bank index\"] = 0, [\"Skid gain\"] = 0, [\"Skid min pitch\"] = 0, "
    "[\"Skid max pitch\"] = 0, [\"Collision1 bank index\"] = 0, [\"Collision1 gain\"] = 0, "
    "[\"Collision2 bank index\"] = 0, [\"Collision2 gain\"] = 0, [\"Surface string\"] = {}, "
    "[\"Surface bank index\"] = {}, [\"Surface gain\"] = {}, [\"Surface min pitch\"] = {}, "
    "[\"Surface max pitch\"] = {}, [\"Sound min dist\"] = 0, [\"Sound max dist\"] = 0, ";

} // namespace

// The written text is compared as a whole, so adding, renaming or reordering a property, or
// changing a start value, means updating its row here.
TEST(GwVehicleClassesTest, EveryClassHasItsRecordItsParentAndItsPropertiesWithTheirStartValues)
{
    struct Case
    {
        const char* szType;
        const char* szParent;
        // A plain function pointer lets one loop construct unrelated component classes.
        MakeFunction pfnMake;
        std::string sStartValues; // the ancestors' properties first
    };
    // An empty text, as for GwPlayerController, means the component must write no properties at
    // all, inherited ones included.
    const Case aCases[] = {
        {"GwVehicle", "RcVehicle", &Make<GwVehicle>,
         s_sVehicleStart +
             "[\"Boost Acceleration\"] = 2, [\"TruckType\"] = \"COE_1\", [\"Damage Factor\"] = 40, "
             "[\"Boost Max Time\"] = 4.5, "},
        {"GwEngineVehiclePhysic", "RcEngineVehiclePhysic", &Make<GwEngineVehiclePhysic>,
         "[\"Max incline of truck (wall ride)\"] = 30, "},
        {"GwPlayerController", "RcHumanController", &Make<GwPlayerController>, ""},
        {"GwArcadeGearBox", "RcArcadeGearBox", &Make<GwArcadeGearBox>,
         "[\"Acceleration\"] = {}, [\"Speed\"] = {}, [\"Reverse max speed (km/h)\"] = 0, "},
        {"GwVehicleSnd", "RcVehicleSnd", &Make<GwVehicleSnd>,
         s_sVehicleSoundStart +
             "[\"Start boost index\"] = -1, [\"Start boost gain\"] = 0, [\"Boost index\"] = -1, "
             "[\"Boost gain\"] = 0, [\"Plastic collision index\"] = -1, [\"Plastic collision gain\"] = 0, "
             "[\"Truck friction metal index\"] = -1, [\"Truck friction metal gain\"] = 0, "
             "[\"Truck collisions low index\"] = {}, [\"Truck collisions low gain\"] = 0, "
             "[\"Truck collisions medium index\"] = {}, [\"Truck collisions medium gain\"] = 0, "
             "[\"Truck collisions high index\"] = {}, [\"Truck collisions high gain\"] = 0, "
             "[\"Truck horn index\"] = -1, [\"Truck horn gain\"] = 0, [\"Engine broken index\"] = -1, "
             "[\"Engine broken gain\"] = 0, [\"Engine second sound index\"] = -1, "
             "[\"Engine second sound gain\"] = 0, [\"Tire burst sound index\"] = -1, "
             "[\"Tire burst sound gain\"] = 0, [\"Tire flat sound index\"] = -1, [\"Tire flat sound gain\"] "
             "= 0, "},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szType);
        // Declared before the component so that it is destroyed after it, since the component is
        // made on this actor.
        GameServices::Actor oActor("TRUCK_COE_01", 1, nullptr);
        std::unique_ptr<GameServices::Component> pComponent = oCase.pfnMake(oActor);
        EXPECT_STREQ(pComponent->GetTypeInfo()->GetTypeName(), oCase.szType);
        EXPECT_STREQ(pComponent->GetTypeInfo()->GetParent()->GetTypeName(), oCase.szParent);
        EXPECT_EQ(WriteProperties(*pComponent), oCase.sStartValues);
    }
}

TEST(GwVehicleClassesTest, ATruckTakesEveryModelAndRefusesAnUnknownOne)
{
    // The refused values below raise reports on purpose, so they are kept off stderr.
    Core::DataCheck::SetLogToStderr(false);
    GameServices::Actor oActor("TRUCK_LN_03", 1, nullptr);
    GwVehicle oTruck(oActor, GameServices::CreationDesc{});
    oTruck.RegisterMyStaticMember();
    // The order matters: each name's index is the enum value expected after reading it, so LN_1
    // must give 3.
    const char* aModels[] = {"COE_1", "COE_2", "COE_3", "LN_1", "LN_2", "LN_3"};
    for (int i = 0; i < 6; ++i)
    {
        // An assertion, because after a failed read the member would not hold the model being
        // checked.
        ASSERT_TRUE(ReadProperties(oTruck, std::string("[\"TruckType\"] = \"") + aModels[i] + "\""));
        EXPECT_EQ(static_cast<int>(oTruck.m_eTruckType), i) << aModels[i];
    }
    // Each value brings its own quotes, so the last one arrives as a bare number. It is refused
    // although 3 is the value of LN_1: a model is read by name only.
    for (const char* szBad : {"\"LN_4\"", "\"The end\"", "3"})
    {
        // Cleared for each value, so a report found afterwards must come from this read and not
        // from the one before.
        Core::DataCheck::ClearReports();
        EXPECT_FALSE(ReadProperties(oTruck, std::string("[\"TruckType\"] = ") + szBad)) << szBad;
        EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << szBad;
        // LN_3 is what the loop above read last, so finding it here shows that a refused value
        // leaves the property untouched.
        EXPECT_EQ(oTruck.m_eTruckType.GetName(), Core::StringId("LN_3")) << szBad;
    }
}
