// The race, camera and AI classes of the racing framework: the setters that do more than store, and the
// enumerations that refuse what is no choice of theirs. The start values are in the registry dump.

#include "Common/Racing/RcCameraModeMgr.h"
#include "Common/Racing/RcGarageManager.h"
#include "Common/Racing/RcPortalAction.h"
#include "Common/Racing/RcPortalTrigger.h"
#include "Common/Racing/RcSpringCamera.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Math/Vector3.h"
#include "tests/Support/ComponentProbe.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Corvane;

namespace
{

using Core::Testing::ComponentProbe;
using Core::Testing::Make;
using Core::Testing::MakeFunction;

// Angles are shown and set in degrees and kept in radians; the other spring values are kept as given.
TEST(RcSpringCameraTest, AnglePropertiesAreKeptInRadiansAndReadBackInDegrees)
{
    struct AngleCase
    {
        const char* szProperty;
        float fDegrees;
        float (*pfnStored)(const RcSpringCamera&);
        float fStored;
    };
    const AngleCase aCases[] = {
        {"Pitch Target Value", 180.0f,
         [](const RcSpringCamera& o) { return o.GetPitchSpring().m_fRestValue; }, 3.14159274f},
        {"Pitch MaxExtent", 90.0f, [](const RcSpringCamera& o) { return o.GetPitchSpring().m_fMaxExtent; },
         1.57079637f},
        {"Yaw Target Value", -45.0f, [](const RcSpringCamera& o) { return o.GetYawSpring().m_fRestValue; },
         -0.785398185f},
        {"Yaw MaxExtent", 30.0f, [](const RcSpringCamera& o) { return o.GetYawSpring().m_fMaxExtent; },
         0.523598790f},
        {"Focale normale", 70.0f, [](const RcSpringCamera& o) { return o.GetFocalNormal(); }, 1.22173047f},
        {"Focale boosted", 85.0f, [](const RcSpringCamera& o) { return o.GetFocalBoosted(); }, 1.48352981f},
        {"Distance Target Value", 8.0f,
         [](const RcSpringCamera& o) { return o.GetDistanceSpring().m_fRestValue; }, 8.0f},
        {"Distance MaxExtent", 3.0f,
         [](const RcSpringCamera& o) { return o.GetDistanceSpring().m_fMaxExtent; }, 3.0f},
    };
    for (const AngleCase& oCase : aCases)
    {
        ComponentProbe oProbe(&Make<RcSpringCamera>);
        oProbe.Set<float>(oCase.szProperty, oCase.fDegrees);
        EXPECT_FLOAT_EQ(oCase.pfnStored(oProbe.As<RcSpringCamera>()), oCase.fStored) << oCase.szProperty;
        EXPECT_FLOAT_EQ(oProbe.Read<float>(oCase.szProperty), oCase.fDegrees) << oCase.szProperty;
    }
}

// The delays give the rate between the two fields of view; a delay not above 0 makes the change instant.
TEST(RcSpringCameraTest, FieldOfViewDelaysSetTheRateOfChange)
{
    struct DelayCase
    {
        float fDelay;
        float fRate;
    };
    const float fSpan = (85.0f - 70.0f) * 0.0174532924f;
    const DelayCase aCases[] = {{2.0f, fSpan / 2.0f},
                                {0.5f, fSpan / 0.5f},
                                {0.0f, std::numeric_limits<float>::max()},
                                {-1.0f, std::numeric_limits<float>::max()}};
    for (const DelayCase& oCase : aCases)
    {
        ComponentProbe oProbe(&Make<RcSpringCamera>);
        oProbe.Set<float>("Focale normale", 70.0f);
        oProbe.Set<float>("Focale boosted", 85.0f);
        oProbe.Set<float>("Focale change delay", oCase.fDelay);
        oProbe.Set<float>("Focale restore delay", oCase.fDelay);
        const RcSpringCamera& oCamera = oProbe.As<RcSpringCamera>();
        EXPECT_FLOAT_EQ(oCamera.GetChangeRate(), oCase.fRate) << oCase.fDelay;
        EXPECT_FLOAT_EQ(oCamera.GetRestoreRate(), oCase.fRate) << oCase.fDelay;
        EXPECT_EQ(oProbe.Read<float>("Focale change delay"), oCase.fDelay);
        EXPECT_EQ(oProbe.Read<float>("Focale restore delay"), oCase.fDelay);
    }
}

// "PlayerNumber" and "CustomFollowPlayer" are kept as one byte.
TEST(RcCameraModeMgrTest, BytePropertiesKeepTheLowByte)
{
    struct ByteCase
    {
        const char* szProperty;
        int iWritten;
        int iRead;
    };
    const ByteCase aCases[] = {{"PlayerNumber", 257, 1},       {"PlayerNumber", -1, 255},
                               {"CustomFollowPlayer", 258, 2}, {"CustomFollowPlayer", 3, 3},
                               {"CustomCamIndex", 300, 300},   {"CustomScenaricIndex", -1, -1}};
    for (const ByteCase& oCase : aCases)
    {
        ComponentProbe oProbe(&Make<RcCameraModeMgr>);
        oProbe.Set<int>(oCase.szProperty, oCase.iWritten);
        EXPECT_EQ(oProbe.Read<int>(oCase.szProperty), oCase.iRead)
            << oCase.szProperty << " " << oCase.iWritten;
    }
}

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
    Core::DataCheck::SetLogToStderr(false);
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
