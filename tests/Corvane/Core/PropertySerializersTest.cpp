/*
 * Checks that property values get from level text into a component and back out again, and that
 * bad values are refused without a trace. A test writes its text to a level file, loads it, takes
 * the TestAllKinds component from the level's root actors and compares its fields or its
 * serialized text. The good text is used twice, for a plain load and for a save and reload. The
 * bad values go one by one into a minimal level and are measured against a component that was
 * never loaded.
 */
#include "Corvane/Core/PropertySerializers.h"
#include "Corvane/Core/Crc32StringCompute.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/GameServices/LevelWriter.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Corvane;

namespace
{

// Target and Other stand before Holder, so UIDs 20 and 21 belong to root actors 0 and 1, which the
// link checks rely on. "Links" lists 21 before 20 to show that the order of the text is kept.
// "Integers" and "Texts (get/set)" are empty lists, and the animation path is in mixed case
// because it must come back letter for letter.
const char* const s_szEveryKindLevel = R"LUA(
Actors = {
  { Name = "Target", UID = 20 },
  { Name = "Other", UID = 21 },
  { Name = "Holder", UID = 22,
    Components = { { Class = "TestAllKinds", Properties = {
      ["Flag"] = true, ["Integer"] = -42, ["Number"] = 0.25, ["Point"] = {5, 6}, ["Offset"] = {7, 8, 9},
      ["Tint"] = {0.1, 0.2, 0.3, 0.4}, ["Text"] = "two\nlines", ["Gear"] = "High", ["Link"] = 20,
      ["Links"] = {21, 20}, ["Numbers"] = {1.5, -2}, ["Integers"] = {}, ["Texts"] = {"x", "y z"},
      ["Music"] = "DATA:/SOUNDS/RACE.OGG", ["Map"] = "DATA:/TEXTURES/MAP.CTX",
      ["Animation"] = "Data:/Anims/Car.anm", ["Material"] = "DATA:/MATERIALS/PAINT.CMT",
      ["Materials"] = {"DATA:/MATERIALS/RED.CMT", "DATA:/MATERIALS/BLUE.CMT"},
      ["Flag (get/set)"] = false, ["Integer (get/set)"] = 12, ["Number (get/set)"] = -0.5,
      ["Gear (get/set)"] = "Low", ["Point (get/set)"] = {-1, -2}, ["Offset (get/set)"] = {0, 0, 1},
      ["Numbers (get/set)"] = {3}, ["Texts (get/set)"] = {} } } } },
}
)LUA";

class PropertySerializersTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The level texts name the component class only as a string, so the class has to be
        // registered before a load looks it up.
        RegisterTestComponents();
    }

    // Hands the level back even when a failure code is expected, so that a test can look at what
    // the load left in it. Each call writes the same file again, replacing the text of the call
    // before.
    std::unique_ptr<GameServices::Level> Load(const std::string& sText, int iExpected)
    {
        // Written in mixed case and opened in upper case, so finding the file must not depend on
        // letter case.
        m_oData.WriteFile("Levels/Kinds.clm", sText);
        auto pLevel = std::make_unique<GameServices::Level>("DATA:/LEVELS/KINDS.CLM");
        EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/KINDS.CLM", *pLevel), iExpected);
        return pLevel;
    }
};

// Looks at root actors only, in their order, and returns the first match or null. The component
// belongs to the level, so the pointer must not be used after the level is gone.
TestAllKinds* FindHolder(const GameServices::Level& oLevel)
{
    for (const auto& pActor : oLevel.GetRootActors())
    {
        if (auto* pComponent = pActor->GetComponent<TestAllKinds>())
        {
            return pComponent;
        }
    }
    return nullptr;
}

// Gives the component's properties as one text, so two components can be compared as a whole
// without naming each field. The element writes into sText, which therefore has to be declared
// before it.
std::string PropertiesText(TestAllKinds& oComponent)
{
    std::string sText;
    Core::SerializationElement oElement = Core::SerializationElement::ForWriting(sText);
    EXPECT_TRUE(oComponent.SerializeProperties(Core::SerializationContext::GetEngineContext(), oElement));
    return sText;
}

// Used after the first load and after the reload, which must give the same values. The ASSERT
// checks leave only this function, not the calling test. They stand before the lines that index a
// list or follow a resource and could not go on without it.
void ExpectFixtureValues(const TestAllKinds& oKinds)
{
    EXPECT_TRUE(oKinds.m_bFlag);
    EXPECT_EQ(oKinds.m_iInteger, -42);
    EXPECT_EQ(oKinds.m_fNumber, 0.25f);
    EXPECT_EQ(oKinds.m_vPoint, Math::Vector2(5, 6));
    EXPECT_EQ(oKinds.m_vOffset, Math::Vector3(7, 8, 9));
    EXPECT_EQ(oKinds.m_oTint, Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(oKinds.m_sText, "two\nlines");
    EXPECT_EQ(oKinds.m_oGear.GetName(), Core::StringId("High"));
    // The text holds only the name, so the number shows that "High" was matched to its enum value.
    EXPECT_EQ(static_cast<int>(oKinds.m_oGear), 7);
    EXPECT_EQ(oKinds.m_oLink.GetUID(), 20u);
    ASSERT_EQ(oKinds.m_oLinks.GetCount(), 2u);
    EXPECT_EQ(oKinds.m_oLinks.GetLink(0)->GetUID(), 21u);
    EXPECT_EQ(oKinds.m_oLinks.GetLink(1)->GetUID(), 20u);
    EXPECT_EQ(oKinds.m_vNumbers, (std::vector<float>{1.5f, -2.0f}));
    EXPECT_TRUE(oKinds.m_vIntegers.empty());
    EXPECT_EQ(oKinds.m_vTexts, (std::vector<std::string>{"x", "y z"}));
    EXPECT_EQ(oKinds.m_oMusic.GetPath().GetString(), "DATA:/SOUNDS/RACE.OGG");
    // For a sound the resource is the checksum of its path, while the map, animation and materials
    // below give an object that is followed to its path.
    EXPECT_EQ(oKinds.m_oMusic.GetResource(), Core::Crc32StringCompute("DATA:/SOUNDS/RACE.OGG"));
    ASSERT_TRUE(oKinds.m_oMap.GetResource());
    EXPECT_EQ(oKinds.m_oMap.GetResource()->GetResource()->GetPath().GetString(), "DATA:/TEXTURES/MAP.CTX");
    ASSERT_TRUE(oKinds.m_oAnimation.GetResource());
    EXPECT_EQ(oKinds.m_oAnimation.GetResource()->GetResource()->GetPath().GetString(), "Data:/Anims/Car.anm");
    ASSERT_TRUE(oKinds.m_oMaterial.GetResource());
    EXPECT_EQ(oKinds.m_oMaterial.GetResource()->GetResource()->GetPath().GetString(),
              "DATA:/MATERIALS/PAINT.CMT");
    ASSERT_EQ(oKinds.m_vMaterials.size(), 2u);
    EXPECT_EQ(oKinds.m_vMaterials[1].GetPath().GetString(), "DATA:/MATERIALS/BLUE.CMT");
    ASSERT_TRUE(oKinds.m_vMaterials[1].GetResource());
    EXPECT_EQ(oKinds.m_vMaterials[1].GetResource()->GetResource()->GetPath().GetString(),
              "DATA:/MATERIALS/BLUE.CMT");
    EXPECT_FALSE(oKinds.m_bSetFlag);
    EXPECT_EQ(oKinds.m_iSetInteger, 12);
    EXPECT_EQ(oKinds.m_fSetNumber, -0.5f);
    EXPECT_EQ(oKinds.m_oSetGear.GetName(), Core::StringId("Low"));
    EXPECT_EQ(oKinds.m_vSetPoint, Math::Vector2(-1, -2));
    EXPECT_EQ(oKinds.m_vSetOffset, Math::Vector3(0, 0, 1));
    EXPECT_EQ(oKinds.m_vSetNumbers, (std::vector<float>{3.0f}));
    EXPECT_TRUE(oKinds.m_vSetTexts.empty());
}

} // namespace

TEST_F(PropertySerializersTest, ALevelSetsAPropertyOfEveryKind)
{
    std::unique_ptr<GameServices::Level> pLevel = Load(s_szEveryKindLevel, 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    TestAllKinds* pKinds = FindHolder(*pLevel);
    ASSERT_NE(pKinds, nullptr);
    ExpectFixtureValues(*pKinds);
    // Compares addresses: the link must lead to the Target actor of this very level, not merely
    // hold UID 20.
    EXPECT_EQ(pKinds->m_oLink.GetActor(), pLevel->GetRootActors()[0].get());
    EXPECT_EQ(pKinds->m_oLinks.GetLink(0)->GetActor(), pLevel->GetRootActors()[1].get());
    // Getter/setter properties are written through their setters, each followed by its notification.
    EXPECT_EQ(std::count(pKinds->m_oCalls.begin(), pKinds->m_oCalls.end(), "set"), 8);
}

TEST_F(PropertySerializersTest, ASavedLevelLoadsBackWithTheSameValues)
{
    std::string sSaved;
    {
        // Lives only in this block. The first level is destroyed before the reload, so the values
        // and links checked afterwards cannot come from its actors.
        std::unique_ptr<GameServices::Level> pLevel = Load(s_szEveryKindLevel, 0);
        sSaved = GameServices::LevelWriter::Write(*pLevel);
        ASSERT_EQ(GameServices::LevelWriter::Save(*pLevel, "DATA:/LEVELS/SAVED.CLM"), 0);
    }
    GameServices::Level oReloaded("DATA:/LEVELS/SAVED.CLM");
    ASSERT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/SAVED.CLM", oReloaded), 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    TestAllKinds* pKinds = FindHolder(oReloaded);
    ASSERT_NE(pKinds, nullptr);
    ExpectFixtureValues(*pKinds);
    EXPECT_EQ(pKinds->m_oLink.GetActor(), oReloaded.GetRootActors()[0].get());
    // Writing the reloaded level must give the same text, which also covers anything in the output
    // that ExpectFixtureValues does not look at.
    EXPECT_EQ(GameServices::LevelWriter::Write(oReloaded), sSaved);
}

TEST_F(PropertySerializersTest, BadValuesAreReportedAndKeepTheStartValue)
{
    struct Case
    {
        const char* szProperty;
        // Lua source placed after the equals sign as it stands, so a string value brings its own
        // quotes.
        const char* szValue;
    };
    // Besides plain wrong kinds there are unknown enum names, link numbers that are negative or
    // fractional, and faulty lists: {[2] = 3} lacks entry 1, and {1, x = 2} has a key that is no
    // index. In {1, 'a'} the first entry is good, yet the list must be refused as a whole and not
    // leave {1} behind.
    const Case aCases[] = {
        {"Gear", "'Reverse'"},
        {"Gear", "'The end'"},
        {"Gear", "1"},
        {"Gear (get/set)", "'Turbo'"},
        {"Link", "-1"},
        {"Link", "2.5"},
        {"Link", "'Target'"},
        {"Links", "{1, 'x'}"},
        {"Links", "{[2] = 3}"},
        {"Links", "7"},
        {"Numbers", "{1, 'a'}"},
        {"Numbers", "{1, x = 2}"},
        {"Integers", "{1.5}"},
        {"Texts", "{1}"},
        {"Numbers (get/set)", "{true}"},
        {"Texts (get/set)", "'a'"},
        {"Music", "3"},
        {"Map", "'MAP.CTX'"},
        {"Animation", "{}"},
        {"Material", "'PAINT.CMT'"},
        {"Materials", "{'DATA:/MATERIALS/RED.CMT', 'BLUE.CMT'}"},
        {"Materials", "'DATA:/MATERIALS/RED.CMT'"},
        {"Number (get/set)", "'x'"},
        {"Flag (get/set)", "0"},
        {"Point (get/set)", "{1}"},
        {"Offset (get/set)", "{1, 2, 'z'}"},
        {"Integer (get/set)", "0.5"},
    };
    // Never loaded from text, so its properties show the start values that each refused case must
    // still have.
    GameServices::Actor oActor("Fresh", 99, nullptr);
    TestAllKinds oFresh(oActor);
    oFresh.RegisterMyStaticMember();
    const std::string sStart = PropertiesText(oFresh);
    for (const Case& oCase : aCases)
    {
        const std::string sCase = std::string(oCase.szProperty) + " = " + oCase.szValue;
        Core::DataCheck::ClearReports();
        // For the first case the text ends in Properties = { ["Gear"] = 'Reverse' }, with the
        // closing braces after it. The value is the only thing wrong with the level, so the
        // failure code must come from it.
        std::unique_ptr<GameServices::Level> pLevel =
            Load(std::string(
                     "Actors = { { Name = 'A', Components = { { Class = 'TestAllKinds', Properties = { [\"") +
                     oCase.szProperty + "\"] = " + oCase.szValue + " } } } } }",
                 CV_E_FAILED);
        // The load reports failure, yet the actor and its component must still be in the level: a
        // bad property does not remove its owner.
        TestAllKinds* pKinds = FindHolder(*pLevel);
        ASSERT_NE(pKinds, nullptr) << sCase;
        EXPECT_EQ(PropertiesText(*pKinds), sStart) << sCase;
        // An empty log shows that no setter was called, so the value was refused before the write
        // and not stored and then put back.
        EXPECT_TRUE(pKinds->m_oCalls.empty()) << sCase;
        ASSERT_EQ(Core::DataCheck::GetReports().size(), 1u) << sCase;
        // The report carries the source text of the failed check, which ties the refusal to the
        // member's own Deserialize call and not to some other error in the load.
        EXPECT_EQ(Core::DataCheck::GetReports()[0].m_sExpression,
                  "pMember->Deserialize(oContext, this, oValue)")
            << sCase;
    }
}
