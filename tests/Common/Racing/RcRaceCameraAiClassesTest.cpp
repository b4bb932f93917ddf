// The race, garage and AI classes of the racing framework: the setters that do more than store, and the
// enumerations that refuse what is no choice of theirs. The start values are in the registry dump.

#include "Common/Racing/Garage/RcGarageManager.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcPortalTrigger.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Math/Vector3.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

using Core::Testing::ComponentProbe;
using Core::Testing::Make;
using Core::Testing::MakeFunction;

// The orbit properties are the orbit camera mode's own values.
TEST(RcGarageManagerTest, OrbitPropertiesWriteTheOrbitMode)
{
    ComponentProbe oProbe(&Make<RcGarageManager>);
    oProbe.Set<float>("Orbit Max Distance", 7.5f);
    oProbe.Set<float>("Orbit Start Target Height", 1.25f);
    oProbe.Set<Math::Vector3>("Orbit Start Position", Math::Vector3(1.0f, 4.0f, 2.0f));
    const RcOrbitCameraMode* pMode = oProbe.As<RcGarageManager>().GetOrbitMode();
    ASSERT_NE(pMode, nullptr);
    EXPECT_EQ(pMode->GetMaxDistance(), 7.5f);
    EXPECT_EQ(pMode->GetTargetHeight(), 1.25f);
    EXPECT_EQ(pMode->GetStartPosition(), Math::Vector3(1.0f, 4.0f, 2.0f));
    EXPECT_EQ(oProbe.Read<float>("Orbit Max Distance"), 7.5f);
}

// A level value that is no choice of the property's enumeration is refused and reported, and the
// property keeps its value.
TEST(PortalEnumerationsTest, LevelValuesThatAreNoChoiceAreRefused)
{
    struct BadValueCase
    {
        MakeFunction pfnMake;
        const char* szProperties; // a level file's properties table
    };
    const BadValueCase aCases[] = {
        {&Make<RcPortalAction>, "{ Type = 'Diagonal' }"},  {&Make<RcPortalAction>, "{ Type = 'The end' }"},
        {&Make<RcPortalAction>, "{ Type = 2 }"},           {&Make<RcPortalTrigger>, "{ Type = 'Upright' }"},
        {&Make<RcPortalTrigger>, "{ Side = 'Sideways' }"}, {&Make<RcPortalTrigger>, "{ Side = 'none' }"},
    };
    const Corvane::Core::Testing::QuietDataChecks oQuietChecks;
    for (const BadValueCase& oCase : aCases)
    {
        ComponentProbe oProbe(oCase.pfnMake);
        const std::string sBefore = oProbe.WriteProperties();
        Core::DataCheck::ClearReports();
        EXPECT_FALSE(oProbe.ReadProperties(oCase.szProperties)) << oCase.szProperties;
        EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << oCase.szProperties;
        EXPECT_EQ(oProbe.WriteProperties(), sBefore) << oCase.szProperties;
    }
}

// Every choice of the portal enumerations is read from its name.
TEST(PortalEnumerationsTest, EveryChoiceIsReadByName)
{
    struct ChoiceCase
    {
        MakeFunction pfnMake;
        const char* szProperty;
        const char* szChoice;
    };
    const ChoiceCase aCases[] = {
        {&Make<RcPortalAction>, "Type", "StartLine"},   {&Make<RcPortalAction>, "Type", "EndLine"},
        {&Make<RcPortalAction>, "Type", "CheckPoint"},  {&Make<RcPortalTrigger>, "Type", "Vertical"},
        {&Make<RcPortalTrigger>, "Type", "Horizontal"}, {&Make<RcPortalTrigger>, "Side", "None"},
        {&Make<RcPortalTrigger>, "Side", "Normal"},     {&Make<RcPortalTrigger>, "Side", "Reverse"},
        {&Make<RcPortalTrigger>, "Side", "Both"},
    };
    for (const ChoiceCase& oCase : aCases)
    {
        ComponentProbe oProbe(oCase.pfnMake);
        const std::string sTable = std::string("{ ") + oCase.szProperty + " = '" + oCase.szChoice + "' }";
        EXPECT_TRUE(oProbe.ReadProperties(sTable.c_str())) << sTable;
        EXPECT_EQ(oProbe.Read<Core::GenericStringEnum>(oCase.szProperty).GetName(),
                  Core::StringId(oCase.szChoice));
    }
}

} // namespace
