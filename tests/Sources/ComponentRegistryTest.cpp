#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Sources/GwGameEngine.h"
#include "tests/Support/PropertyRoundTrip.h"
#include "tests/Support/TempFolder.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class ComponentRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Core::DataCheck::SetLogToStderr(false);
        Core::FileSystemController::GetInstance().SetDataFolder(m_oData.GetPath());
        Core::LuaScript::CreateInstance();
    }
    void TearDown() override
    {
        GameServices::ObjectFactory::GetInstance().UnregisterAll();
        Core::LuaScript::DestroyInstance();
    }

    static std::string Join(const std::vector<std::string>& oLines)
    {
        std::string sText;
        for (const std::string& sLine : oLines)
        {
            sText += sLine + "\n";
        }
        return sText;
    }

    Core::Testing::TempFolder m_oData;
};

} // namespace

// The round trip itself, on a class with one property of every kind.
TEST_F(ComponentRegistryTest, EveryKindOfPropertyRoundTripsThroughLuaAndALevelFile)
{
    GameServices::ObjectFactory::GetInstance().RegisterComponent<TestAllKinds>();
    EXPECT_EQ(Join(PropertyRoundTrip::Run({"TestAllKinds"})), "");
}

TEST_F(ComponentRegistryTest, EveryRegisteredClassRoundTripsItsProperties)
{
    GwGameEngine oEngine;
    oEngine.RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    const std::vector<Core::StringId>& oClasses =
        GameServices::ObjectFactory::GetInstance().GetRegisteredNames();
    ASSERT_FALSE(oClasses.empty());
    EXPECT_EQ(Join(PropertyRoundTrip::Run(oClasses)), "");
}
