/*
 * Checks the set of component classes that the game engine registers with the object factory:
 * their order, parents, properties, start values and Lua tables. The factory is a shared
 * singleton, so the tests about the game's classes first call RegisterComponents on a GwGameEngine
 * and then read the factory back. One test turns that state into text and compares it with a
 * checked-in dump; others compare it with a fixed table, run a generated Lua script, or pass the
 * class names to PropertyRoundTrip. A change to the registered classes therefore usually needs
 * both the dump and the table brought up to date.
 */
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Sources/Engine/GwGameEngine.h"
#include "tests/Support/Game/GameFixture.h"
#include "tests/Support/PropertyRoundTrip.h"
#include "tests/Support/TempFolder.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

using namespace Corvane;

namespace
{

class ComponentRegistryTest : public GameFixture
{
protected:
    // Turns the round trip's result lines into one string, so that comparing it with "" prints the
    // lines on failure. An empty vector gives "", while a vector holding one empty line gives "\n"
    // and still fails the comparison.
    static std::string Join(const std::vector<std::string>& oLines)
    {
        std::string sText;
        for (const std::string& sLine : oLines)
        {
            sText += sLine + "\n";
        }
        return sText;
    }
};

// The game's classes in registration order, with the type name of each one's parent.
const std::pair<const char*, const char*> s_aRegistered[] = {
    {"RcVehicle", "Corvane::GameServices::Component"},
    {"RcVehicleCarac", "Corvane::GameServices::Component"},
    {"RcHumanController", "RcController"},
    {"RcNetworkController", "RcController"},
    {"RcVirtualController", "RcController"},
    {"RcFastPathComp", "Corvane::GameServices::Component"},
    {"RcFastValuePathComp", "Corvane::GameServices::Component"},
    {"RcMultiPath", "Corvane::GameServices::Component"},
    {"RcMultiPathSection", "Corvane::GameServices::Component"},
    {"RcEngineVehiclePhysic", "RcVehiclePhysic"},
    {"RcVehiclePhysicSettings", "Corvane::GameServices::Component"},
    {"RcGenericPhysicWheel", "RcPhysicWheel"},
    {"RcSkidMarks", "Corvane::GameServices::Component"},
    {"RcVehicleRaceStats", "Corvane::GameServices::Component"},
    {"RcRace", "Corvane::GameServices::Component"},
    {"RcPortalAction", "Corvane::GameServices::TriggerAction"},
    {"RcPortalTrigger", "Corvane::GameServices::TriggerBase"},
    {"RcAiMgr", "Corvane::GameServices::Component"},
    {"RcGhostRecord", "Corvane::GameServices::Component"},
    {"RcVehicleGhost", "Corvane::GameServices::Component"},
    {"RcRespawnChecker", "Corvane::GameServices::Component"},
    {"RcViewCamera", "Corvane::GameServices::Component"},
    {"RcSpringCamera", "Corvane::GameServices::Component"},
    {"RcScenaricCamera", "Corvane::GameServices::Component"},
    {"RcCameraModeMgr", "Corvane::GameServices::Component"},
    {"RcArcadeGearBox", "RcGearBox"},
    {"RcSimuGearBox", "RcGearBox"},
    {"RcBorderGenerator", "Corvane::GameServices::Component"},
    {"RcAISettings", "Corvane::GameServices::Component"},
    {"RcCatchUp", "Corvane::GameServices::Component"},
    {"RcForeCaster", "Corvane::GameServices::Component"},
    {"RcPathRecorder", "Corvane::GameServices::Component"},
    {"RcLearner", "Corvane::GameServices::Component"},
    {"RcVehicleSnd", "Corvane::GameServices::Component"},
    {"RcStartPos", "Corvane::GameServices::Component"},
    {"RcStartRace", "Corvane::GameServices::Component"},
    {"RcActorPath", "Corvane::GameServices::Component"},
    {"RcRacePath", "Corvane::GameServices::Component"},
    {"RcRigidbodyElement", "Corvane::GameServices::Component"},
    {"RcLevelCubeMap", "Corvane::GameServices::Component"},
    {"RcBaseHUD", "Corvane::GameServices::Component"},
    {"RcGarageManager", "Corvane::GameServices::Component"},
    {"RcHUD", "RcBaseHUD"},
    {"GwMain", "Corvane::GameServices::Component"},
    {"GwChampionshipInterface", "Corvane::GameServices::Component"},
    {"GwVehicle", "RcVehicle"},
    {"GwEngineVehiclePhysic", "RcEngineVehiclePhysic"},
    {"GwPlayerController", "RcHumanController"},
    {"GwCamModeMgr", "RcCameraModeMgr"},
    {"GwSpringCamera", "RcSpringCamera"},
    {"GwRace", "RcRace"},
    {"GwArcadeGearBox", "RcArcadeGearBox"},
    {"GwVehicleSnd", "RcVehicleSnd"},
    {"GwStartPos", "RcStartPos"},
    {"GwRacePath", "RcRacePath"},
    {"GwGarage", "Corvane::GameServices::Component"},
    {"GwTruckGarage", "Corvane::GameServices::Component"},
    {"GwAiMgr", "RcAiMgr"},
    {"GwActorPath", "RcActorPath"},
    {"GwStartRace", "RcStartRace"},
    {"GwRigidbodyElement", "RcRigidbodyElement"},
    {"GwLevelCubeMap", "RcLevelCubeMap"},
    {"GwTunningTruck", "Corvane::GameServices::Component"},
    {"GwTunningBox", "Corvane::GameServices::Component"},
    {"GwTunningTruckColor", "Corvane::GameServices::Component"},
    {"GwTuningColorParams", "Corvane::GameServices::Component"},
    {"GwTunnelTriggerAction", "Corvane::GameServices::TriggerAction"},
    {"RcHUDShowroom", "Corvane::GameServices::Component"},
    {"RcMaterialInterpolator", "Corvane::GameServices::Component"},
    {"RcAnimationOnButton", "Corvane::GameServices::Component"},
    {"HvRace", "GwRace"},
    {"HvVehicle", "RcVehicle"},
    {"HvVehicleSnd", "RcVehicleSnd"},
    {"HvCamModeMgr", "RcCameraModeMgr"},
    {"HvShowRoom", "Corvane::GameServices::Component"},
    {"HvShowRoomVehicle", "Corvane::GameServices::Component"},
    {"HvCamAnim", "QelCamAnim"},
    {"HvCarAnimation", "Corvane::GameServices::Component"},
};

// The property's value on the component as a level file holds it.
std::string PropertyValue(const Core::MemberTraitsInterface& oMember, GameServices::Component& oComponent)
{
    std::string sValue;
    // The element writes into sValue, so sValue holds the property's text only once Serialize has
    // run.
    Core::SerializationElement oValue = Core::SerializationElement::ForWriting(sValue);
    const bool bWritten =
        oMember.Serialize(Core::SerializationContext::GetEngineContext(), &oComponent, oValue);
    // The marker keeps a property that refused to be written apart from one written as an empty
    // string. Two refusals compare equal where the values of two components are compared.
    return bWritten ? sValue : "(not written)";
}

// One property line: its name and kind (the element kind of templates in brackets), then the value a new
// component of the class starts with.
std::string DumpProperty(const Core::MemberTraitsInterface& oMember, GameServices::Component& oComponent)
{
    const Core::TYPE_INFO* pKind = oMember.GetTypeInfo();
    std::string sLine = "  \"" + oMember.GetName().GetString() + "\" " + pKind->GetTypeName();
    // Follows the chain of element kinds to its end, so nested templates are shown in full: a kind
    // A whose second is B, whose second is C, prints as "A <B> <C>". A plain kind has no second
    // and adds nothing.
    for (const Core::TYPE_INFO* pElement = pKind->GetSecond(); pElement; pElement = pElement->GetSecond())
    {
        sLine += std::string(" <") + pElement->GetTypeName() + ">";
    }
    return sLine + " = " + PropertyValue(oMember, oComponent) + "\n";
}

// One line per class (name, parent), then one per property the class declares, in registration and
// declaration order. The start values are those of a component made through the factory.
std::string DumpRegistry()
{
    const GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    // The components below are created on this one actor, which is declared outside the loop so
    // that it outlives the work on them.
    GameServices::Actor oActor("Registry", 1, nullptr);
    std::string sDump;
    for (Core::StringId oName : oFactory.GetRegisteredNames())
    {
        GameServices::Component* pComponent = oFactory.CreateComponent(oName, oActor);
        const Core::TYPE_INFO* pType = oFactory.FindCreator(oName)->GetTypeInfo();
        // The class line is written before the component is looked at, so a class that could not
        // be created still shows up in the dump. The creator and the parent type are used
        // unchecked: a registered class must have both.
        sDump += oName.GetString() + " : " + pType->GetParent()->GetTypeName() + "\n";
        const Core::MemberMap* pMap = pType->GetMemberMap();
        // The null checks sit in the loop condition: without a component or a member map the class
        // simply gets no property lines.
        for (std::size_t i = 0; pComponent && pMap && i < pMap->GetCount(); ++i)
        {
            sDump += DumpProperty(*pMap->GetMember(i), *pComponent);
        }
    }
    return sDump;
}

} // namespace

TEST_F(ComponentRegistryTest, TheRegistryMatchesItsCheckedInDump)
{
    GwGameEngine oEngine;
    // Registration has to come before DumpRegistry, which walks the names the factory holds at
    // that moment.
    oEngine.RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    const std::string sDump = DumpRegistry();
    const std::filesystem::path oGolden =
        std::filesystem::path(GW_TEST_SOURCE_DIR) / "ComponentRegistry.golden";
    // Being set is what counts, not the value: GW_UPDATE_GOLDEN=0 rewrites the file as well.
    if (std::getenv("GW_UPDATE_GOLDEN"))
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the comparison below reads the file back. Binary mode keeps the line ends as "\n"
        // on every platform.
        std::ofstream(oGolden, std::ios::binary) << sDump;
    }
    // Checked after the dump because the dump is what creates a component of the registered
    // classes.
    EXPECT_TRUE(Core::DataCheck::GetReports().empty())
        << "a new component of a registered class reports nothing";
    EXPECT_EQ(sDump, Core::Testing::TempFolder::ReadFile(oGolden))
        << "the registry changed; if that is intended, run the test with GW_UPDATE_GOLDEN=1 and review the "
           "diff";
}

// The dump gives the start values of the properties a class declares; a class derived from it starts them
// the same way, so that the dump's values hold for the whole family.
TEST_F(ComponentRegistryTest, EveryClassStartsTheRegisteredAncestorsPropertiesAsTheAncestorDoes)
{
    GwGameEngine oEngine;
    GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    oEngine.RegisterComponents(&oFactory);
    GameServices::Actor oActor("Registry", 1, nullptr);
    for (Core::StringId oName : oFactory.GetRegisteredNames())
    {
        GameServices::Component* pComponent = oFactory.CreateComponent(oName, oActor);
        ASSERT_NE(pComponent, nullptr) << oName.GetString();
        // Starts at the parent, so a class is not compared with itself, and climbs until a type
        // has no parent. For GwRace this visits RcRace and then Corvane::GameServices::Component.
        for (const Core::TYPE_INFO* pAncestor = pComponent->GetTypeInfo()->GetParent(); pAncestor;
             pAncestor = pAncestor->GetParent())
        {
            GameServices::Component* pOfAncestor = oFactory.CreateComponent(pAncestor->GetTypeName(), oActor);
            const Core::MemberMap* pMap = pAncestor->GetMemberMap();
            // An ancestor the factory gives no component for has nothing to compare with and is
            // passed over; the walk then goes on to its own parent.
            for (std::size_t i = 0; pOfAncestor && pMap && i < pMap->GetCount(); ++i)
            {
                // The ancestor's member is applied to both objects, which works because the
                // derived component contains the ancestor's fields. The values are compared in
                // their written form, so one check serves all property kinds.
                EXPECT_EQ(PropertyValue(*pMap->GetMember(i), *pComponent),
                          PropertyValue(*pMap->GetMember(i), *pOfAncestor))
                    << oName.GetString() << " \"" << pMap->GetMember(i)->GetName().GetString() << "\"";
            }
        }
    }
}

TEST_F(ComponentRegistryTest, TheGameRegistersItsClassesInOrderAfterTheEnginesOwn)
{
    GwGameEngine oEngine;
    GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    oEngine.RegisterComponents(&oFactory);
    const std::vector<Core::StringId>& oNames = oFactory.GetRegisteredNames();
    const char* const aEngineClasses[] = {
        "QelMoviePlayer",   "QelTime",       "QelCamAnim",      "Animation", "QelCameraFixed",
        "HudItemContainer", "HudList3D",     "SoundListener3D", "RigidBody", "Mesh",
        "BankSound",        "TriggerVolume", "HudTextLabel",    "LensFlare", "SpotLight"};
    const std::size_t uEngineCount = std::size(aEngineClasses);
    // Guards the indexing below and catches extra classes at the end of the list, which the loops
    // would not see.
    ASSERT_EQ(oNames.size(), uEngineCount + std::size(s_aRegistered));
    for (std::size_t i = 0; i < uEngineCount; ++i)
    {
        EXPECT_EQ(oNames[i], Core::StringId(aEngineClasses[i])) << i;
    }
    for (std::size_t i = 0; i < std::size(s_aRegistered); ++i)
    {
        const auto& [szName, szParent] = s_aRegistered[i];
        // The game's names follow the engine's 15, so s_aRegistered[0], "RcVehicle", is expected
        // at oNames[15]. This stops at the first mismatch, since one class added or missing in the
        // middle shifts all that follow.
        ASSERT_EQ(oNames[i + uEngineCount], Core::StringId(szName)) << i;
        const GameServices::GenericComponentCreator* pCreator = oFactory.FindCreator(szName);
        ASSERT_NE(pCreator, nullptr) << szName;
        // The name is held in two places, the type record and the creator, and both must agree
        // with the table.
        EXPECT_STREQ(pCreator->GetTypeInfo()->GetTypeName(), szName);
        EXPECT_EQ(pCreator->GetTypeName(), Core::StringId(szName));
        EXPECT_STREQ(pCreator->GetTypeInfo()->GetParent()->GetTypeName(), szParent) << szName;
    }
    // These four appear as parents in the table but are not registered themselves, so the factory
    // must have no creator for them.
    for (const char* szBase : {"RcController", "RcPhysicWheel", "RcGearBox", "RcVehiclePhysic"})
    {
        EXPECT_EQ(oFactory.FindCreator(szBase), nullptr) << szBase;
    }
}

TEST_F(ComponentRegistryTest, EveryRegisteredClassHasItsOwnLuaTable)
{
    GwGameEngine oEngine;
    oEngine.RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    // "seen" is keyed by the tables themselves, not their names, so two classes sharing one table
    // fail at the second.
    std::string sScript = "local seen = {}\n";
    for (const auto& [szName, szParent] : s_aRegistered)
    {
        const std::string sTable = std::string(szName) + "_mt";
        // The type test comes first because "and" stops there: a missing table fails the assert
        // instead of raising an error on indexing nil. The table's name is the assert message, so
        // the Lua error tells which class failed.
        sScript += "assert(type(" + sTable + ") == 'table' and " + sTable + ".__index == " + sTable +
                   " and " + sTable + ".GetValue and " + sTable + ".SetValue and not seen[" + sTable +
                   "], '" + sTable + "')\nseen[" + sTable + "] = true\n";
    }
    // IsPlaying must be found on one class and be absent from another, which shows that a class's
    // own methods do not leak into unrelated tables. The unregistered bases must have no global
    // table at all.
    sScript += "assert(HvCamAnim_mt.IsPlaying and not GwVehicle_mt.IsPlaying)\n"
               "assert(RcController_mt == nil and RcGearBox_mt == nil and RcPhysicWheel_mt == nil and "
               "RcVehiclePhysic_mt == nil)\n";
    // The script stops at its first failed assert, so the last error describes one class even when
    // several are wrong.
    EXPECT_EQ(pScript->DoString(sScript.c_str()), 0) << pScript->GetLastError();
}

// The round trip itself, on a class with one property of every kind.
TEST_F(ComponentRegistryTest, EveryKindOfPropertyRoundTripsThroughLuaAndALevelFile)
{
    // Registers the test class alone, without the game engine, so a failure here points to the
    // round trip or a property kind rather than to a game class.
    GameServices::ObjectFactory::GetInstance().RegisterComponent<TestAllKinds>();
    EXPECT_EQ(Join(PropertyRoundTrip::Run({"TestAllKinds"})), "");
}

TEST_F(ComponentRegistryTest, EveryRegisteredClassRoundTripsItsProperties)
{
    GwGameEngine oEngine;
    oEngine.RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    const std::vector<Core::StringId>& oClasses =
        GameServices::ObjectFactory::GetInstance().GetRegisteredNames();
    // With no classes the round trip would have nothing to report, and the check below could pass
    // without testing anything.
    ASSERT_FALSE(oClasses.empty());
    EXPECT_EQ(Join(PropertyRoundTrip::Run(oClasses)), "");
}
