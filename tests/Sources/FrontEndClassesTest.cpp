#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MemberTraits.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Sources/GwChampionshipInterface.h"
#include "Sources/GwGarage.h"
#include "Sources/GwMain.h"
#include "Sources/GwTruckGarage.h"
#include "Sources/GwTuningColorParams.h"
#include "Sources/GwTunningBox.h"
#include "Sources/GwTunningTruck.h"
#include "Sources/GwTunningTruckColor.h"
#include "Sources/HvCamAnim.h"
#include "Sources/HvCamModeMgr.h"
#include "Sources/HvCarAnimation.h"
#include "Sources/HvRace.h"
#include "Sources/HvShowRoom.h"
#include "Sources/HvShowRoomVehicle.h"
#include "Sources/HvVehicle.h"
#include "Sources/HvVehicleSnd.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

using namespace Corvane;

namespace
{

using MakeFunction = std::unique_ptr<GameServices::Component> (*)(GameServices::Actor&);

template <class T> std::unique_ptr<GameServices::Component> Make(GameServices::Actor& oActor)
{
    return std::make_unique<T>(oActor, GameServices::CreationDesc());
}

// Every property of the component, ancestors' first, as the level writer writes them.
std::string PropertiesText(GameServices::Component& oComponent)
{
    oComponent.RegisterMyStaticMember();
    std::string sText;
    Core::SerializationElement oElement = Core::SerializationElement::ForWriting(sText);
    EXPECT_TRUE(oComponent.SerializeProperties(Core::SerializationContext::GetEngineContext(), oElement));
    return sText;
}

// Reads one level-file properties table ("{ ... }") into the component.
bool ReadProperties(GameServices::Component& oComponent, const std::string& sTable)
{
    oComponent.RegisterMyStaticMember();
    lua_State* pLua = luaL_newstate();
    EXPECT_EQ(luaL_loadstring(pLua, ("return " + sTable).c_str()), 0) << sTable;
    EXPECT_EQ(lua_pcall(pLua, 0, 1, 0), 0) << sTable;
    Core::SerializationElement oElement = Core::SerializationElement::ForReading(pLua, -1);
    const bool bRead =
        oComponent.DeserializeProperties(Core::SerializationContext::GetEngineContext(), oElement);
    lua_close(pLua);
    return bRead;
}

// Counts the rebuilds that the model and variant setters ask for.
template <class T> class CountingRebuilds : public T
{
public:
    using T::T;
    int Rebuild() override
    {
        ++m_iRebuilds;
        return 0;
    }
    int m_iRebuilds = 0;
};

class CountingPaint : public GwTuningColorParams
{
public:
    using GwTuningColorParams::GwTuningColorParams;
    void ApplyToTruck() override { ++m_iApplied; }
    int m_iApplied = 0;
};

class FrontEndClassesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Core::DataCheck::SetLogToStderr(false);
        Core::DataCheck::ClearReports();
    }

    GameServices::Actor m_oActor{"Holder", 1, nullptr};
};

} // namespace

// Each class's record names it and its parent, and a new component writes the parent's properties
// followed by its own, with the start values, under the names that level files use.
TEST_F(FrontEndClassesTest, EachClassHasItsRecordAndWritesItsOwnPropertiesWithTheirStartValues)
{
    struct Case
    {
        const char* szClass;
        const char* szParent;
        MakeFunction pMake;
        MakeFunction pMakeParent;
        const char* szOwnProperties;
    };
    using Component = GameServices::Component;
    const Case aCases[] = {
        {"GwMain", "Corvane::GameServices::Component", &Make<GwMain>, &Make<Component>, ""},
        {"GwChampionshipInterface", "Corvane::GameServices::Component", &Make<GwChampionshipInterface>,
         &Make<Component>, ""},
        {"GwGarage", "Corvane::GameServices::Component", &Make<GwGarage>, &Make<Component>,
         R"(["Orbit Max Distance"] = 5, ["Orbit Start Target Height"] = 0.800000012, )"
         R"(["Orbit Start Position"] = {0, 3, 0.800000012}, )"},
        {"GwTruckGarage", "Corvane::GameServices::Component", &Make<GwTruckGarage>, &Make<Component>,
         R"(["TruckType"] = "COE_1", )"},
        {"GwTunningTruck", "Corvane::GameServices::Component", &Make<GwTunningTruck>, &Make<Component>,
         R"(["TruckType"] = "COE_1", ["MeshType"] = "TYPE_A", ["Visible"] = true, ["Element"] = "", )"
         R"(["Broken"] = true, ["Stop lights"] = false, ["Stop lights position"] = {0, 0, 0}, )"
         R"(["Headlights"] = false, ["Headlights intensity"] = 3, ["Headlights position"] = {0, 0, 0}, )"
         R"(["Headlights inner angle"] = 4, ["Headlights outer angle"] = 8, ["Headlights far start"] = 15, )"
         R"(["Headlights far end"] = 45, ["Headlights direction"] = {0, 0, 0}, )"
         R"(["Headlights color"] = {1, 1, 1, 1}, )"},
        {"GwTunningBox", "Corvane::GameServices::Component", &Make<GwTunningBox>, &Make<Component>,
         R"(["Truck"] = 0, ["Size"] = {1, 1, 1}, ["Tunning Box"] = true, ["Center to mesh"] = false, )"
         R"(["Defined position and size"] = false, ["Show swing1 angle"] = false, ["Swing1 angle"] = {0, 0}, )"
         R"(["Show swing2 angle"] = false, ["Swing2 angle"] = {0, 0}, ["Show twist angle"] = false, )"
         R"(["Twist angle"] = {0, 0}, )"},
        {"GwTunningTruckColor", "Corvane::GameServices::Component", &Make<GwTunningTruckColor>,
         &Make<Component>, R"(["TruckType"] = "COE_1", ["MeshType"] = "TYPE_A", )"},
        {"GwTuningColorParams", "Corvane::GameServices::Component", &Make<GwTuningColorParams>,
         &Make<Component>,
         R"(["Truck"] = 0, ["Color 1 Start"] = {1, 1, 1, 1}, ["Color 1 End"] = {1, 1, 1, 1}, )"
         R"(["Color 2 Start"] = {1, 1, 1, 1}, ["Color 2 End"] = {1, 1, 1, 1}, )"
         R"(["Color 3 Start"] = {1, 1, 1, 1}, ["Color 3 End"] = {1, 1, 1, 1}, ["Color 1"] = "", )"
         R"(["Color 2"] = "", ["Color 3"] = "", ["Mask"] = "", ["Reflection"] = 0, ["StickerReflection"] = 0, )"},
        {"HvRace", "GwRace", &Make<HvRace>, &Make<GwRace>, ""},
        {"HvVehicle", "RcVehicle", &Make<HvVehicle>, &Make<RcVehicle>, R"(["CarType"] = "CT_NEW_BRISA", )"},
        {"HvVehicleSnd", "RcVehicleSnd", &Make<HvVehicleSnd>, &Make<RcVehicleSnd>,
         R"(["K220 Engine"] = false, )"},
        {"HvCamModeMgr", "RcCameraModeMgr", &Make<HvCamModeMgr>, &Make<RcCameraModeMgr>, ""},
        {"HvShowRoom", "Corvane::GameServices::Component", &Make<HvShowRoom>, &Make<Component>, ""},
        {"HvShowRoomVehicle", "Corvane::GameServices::Component", &Make<HvShowRoomVehicle>, &Make<Component>,
         ""},
        {"HvCamAnim", "QelCamAnim", &Make<HvCamAnim>, &Make<Corvane::QelCamAnim>, ""},
        {"HvCarAnimation", "Corvane::GameServices::Component", &Make<HvCarAnimation>, &Make<Component>,
         R"(["Animation"] = "", ["Speed"] = 1, )"},
    };
    for (const Case& oCase : aCases)
    {
        std::unique_ptr<GameServices::Component> pComponent = oCase.pMake(m_oActor);
        std::unique_ptr<GameServices::Component> pParent = oCase.pMakeParent(m_oActor);
        const Core::TYPE_INFO* pType = pComponent->GetTypeInfo();
        EXPECT_STREQ(pType->GetTypeName(), oCase.szClass);
        ASSERT_NE(pType->GetParent(), nullptr) << oCase.szClass;
        EXPECT_EQ(pType->GetParent(), pParent->GetTypeInfo()) << oCase.szClass;
        EXPECT_STREQ(pType->GetParent()->GetTypeName(), oCase.szParent);
        EXPECT_EQ(PropertiesText(*pComponent), PropertiesText(*pParent) + oCase.szOwnProperties)
            << oCase.szClass;
        EXPECT_NE(pType->GetMemberMap(), nullptr) << oCase.szClass;
    }
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

// Choosing a model or a cab variant rebuilds the shown truck, also when the choice does not change.
TEST_F(FrontEndClassesTest, ModelAndVariantWritesRebuildTheTruckEveryTime)
{
    struct Case
    {
        const char* szProperty;
        const char* szValue;
    };
    const Case aCases[] = {
        {"TruckType", "LN_2"}, {"TruckType", "COE_1"}, {"MeshType", "TYPE_B"}, {"MeshType", "TYPE_A"}};
    for (const Case& oCase : aCases)
    {
        const std::string sTable =
            std::string("{ [\"") + oCase.szProperty + "\"] = \"" + oCase.szValue + "\" }";
        const std::string sWritten =
            std::string("[\"") + oCase.szProperty + "\"] = \"" + oCase.szValue + "\"";
        CountingRebuilds<GwTunningTruck> oTruck(m_oActor, GameServices::CreationDesc());
        CountingRebuilds<GwTunningTruckColor> oPaintTruck(m_oActor, GameServices::CreationDesc());
        EXPECT_TRUE(ReadProperties(oTruck, sTable)) << sTable;
        EXPECT_TRUE(ReadProperties(oPaintTruck, sTable)) << sTable;
        EXPECT_EQ(oTruck.m_iRebuilds, 1) << sTable;
        EXPECT_EQ(oPaintTruck.m_iRebuilds, 1) << sTable;
        EXPECT_NE(PropertiesText(oTruck).find(sWritten), std::string::npos) << sTable;
        EXPECT_NE(PropertiesText(oPaintTruck).find(sWritten), std::string::npos) << sTable;
    }
}

// A level value that names no choice of the enumeration is reported and leaves the start value; a
// model or variant setter is then not reached, so nothing is rebuilt.
TEST_F(FrontEndClassesTest, BadEnumerationValuesAreReportedAndKeepTheStartValue)
{
    struct Case
    {
        MakeFunction pMake;
        const char* szProperty;
        const char* szValue;
    };
    const Case aCases[] = {
        {&Make<GwTruckGarage>, "TruckType", "'COE_4'"},
        {&Make<GwTruckGarage>, "TruckType", "'The end'"},
        {&Make<GwTunningTruck>, "TruckType", "3"},
        {&Make<GwTunningTruck>, "MeshType", "'TYPE_C'"},
        {&Make<GwTunningTruck>, "MeshType", "'The end'"},
        {&Make<CountingRebuilds<GwTunningTruck>>, "MeshType", "'COE_2'"},
        {&Make<CountingRebuilds<GwTunningTruckColor>>, "TruckType", "'type_a'"},
        {&Make<CountingRebuilds<GwTunningTruckColor>>, "MeshType", "1"},
        {&Make<HvVehicle>, "CarType", "'CT_NEW_BRISA '"},
        {&Make<HvVehicle>, "CarType", "'The end'"},
        {&Make<HvVehicle>, "CarType", "2"},
    };
    for (const Case& oCase : aCases)
    {
        const std::string sTable = std::string("{ [\"") + oCase.szProperty + "\"] = " + oCase.szValue + " }";
        Core::DataCheck::ClearReports();
        std::unique_ptr<GameServices::Component> pComponent = oCase.pMake(m_oActor);
        const std::string sStart = PropertiesText(*pComponent);
        EXPECT_FALSE(ReadProperties(*pComponent, sTable)) << sTable;
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u) << sTable;
        EXPECT_EQ(PropertiesText(*pComponent), sStart) << sTable;
        if (auto* pTruck = dynamic_cast<CountingRebuilds<GwTunningTruck>*>(pComponent.get()))
        {
            EXPECT_EQ(pTruck->m_iRebuilds, 0) << sTable;
        }
        if (auto* pPaintTruck = dynamic_cast<CountingRebuilds<GwTunningTruckColor>*>(pComponent.get()))
        {
            EXPECT_EQ(pPaintTruck->m_iRebuilds, 0) << sTable;
        }
    }
}

TEST_F(FrontEndClassesTest, EveryChoiceOfTheShowroomCarsIsReadByName)
{
    for (const char* szCar : {"CT_NEW_BRISA", "CT_OLD_BRISA", "CT_NEW_TORVO", "CT_OLD_TORVO"})
    {
        HvVehicle oCar(m_oActor, GameServices::CreationDesc());
        EXPECT_TRUE(ReadProperties(oCar, std::string("{ CarType = '") + szCar + "' }")) << szCar;
        EXPECT_NE(PropertiesText(oCar).find(std::string("[\"CarType\"] = \"") + szCar + "\""),
                  std::string::npos)
            << szCar;
    }
}

// The paint is applied again for the values that reach the paint shader, and only for those.
TEST_F(FrontEndClassesTest, PaintValuesRepaintTheTruckButTheLinkAndColourNamesDoNot)
{
    struct Case
    {
        const char* szProperty;
        const char* szValue;
        int iApplied;
    };
    const Case aCases[] = {
        {"Truck", "0", 0},
        {"Color 1 Start", "{0.5, 0.5, 0.5, 1}", 1},
        {"Color 1 End", "{0.5, 0.5, 0.5, 1}", 1},
        {"Color 2 Start", "{0.5, 0.5, 0.5, 1}", 1},
        {"Color 2 End", "{0.5, 0.5, 0.5, 1}", 1},
        {"Color 3 Start", "{0.5, 0.5, 0.5, 1}", 1},
        {"Color 3 End", "{0.5, 0.5, 0.5, 1}", 1},
        {"Color 1", "'Red'", 0},
        {"Color 2", "'Red'", 0},
        {"Color 3", "'Red'", 0},
        {"Mask", "'Stripes'", 1},
        {"Reflection", "0.5", 1},
        {"StickerReflection", "0.5", 1},
    };
    for (const Case& oCase : aCases)
    {
        const std::string sTable = std::string("{ [\"") + oCase.szProperty + "\"] = " + oCase.szValue + " }";
        CountingPaint oPaint(m_oActor, GameServices::CreationDesc());
        EXPECT_TRUE(ReadProperties(oPaint, sTable)) << sTable;
        EXPECT_EQ(oPaint.m_iApplied, oCase.iApplied) << sTable;
    }
}
