// The front-end classes: what their properties do beyond storing a value (rebuilding or repainting the
// shown truck, refusing what is no choice). Their records and start values are in the registry dump.

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Garage/GwTruckGarage.h"
#include "Sources/Garage/GwTuningColorParams.h"
#include "Sources/Garage/GwTunningTruck.h"
#include "Sources/Garage/GwTunningTruckColor.h"
#include "Sources/Showroom/HvVehicle.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Corvane;

namespace
{

using Core::Testing::Make;
using Core::Testing::MakeFunction;
using Core::Testing::ReadProperties;
using Core::Testing::WriteProperties;

// Counts the rebuilds that the model and variant setters ask for.
template <class T> class CountingRebuilds : public T
{
public:
    using T::T;
    // Replaces the class's own rebuild without calling it, so a property write is counted and no
    // truck is built. The setters reach it through the virtual call.
    int Rebuild() override
    {
        ++m_iRebuilds;
        return 0;
    }
    int m_iRebuilds = 0;
};

// Does the same for the paint: the virtual ApplyToTruck only counts, so no truck has to be linked.
class CountingPaint : public GwTuningColorParams
{
public:
    using GwTuningColorParams::GwTuningColorParams;
    void ApplyToTruck() override { ++m_iApplied; }
    int m_iApplied = 0;
};

class FrontEndClassesTest : public GameFixture
{
protected:
    // The owner handed to every component the tests make. As a fixture member it outlives them,
    // since they are locals of the test bodies.
    GameServices::Actor m_oActor{"Holder", 1, nullptr};
};

} // namespace

// Choosing a model or a cab variant rebuilds the shown truck, also when the choice does not change.
TEST_F(FrontEndClassesTest, ModelAndVariantWritesRebuildTheTruckEveryTime)
{
    struct Case
    {
        const char* szProperty;
        const char* szValue;
    };
    // Each property is written with two different choices, so whichever one a truck starts with,
    // at least one row differs from it; the count must be 1 in all of them.
    const Case aCases[] = {
        {"TruckType", "LN_2"}, {"TruckType", "COE_1"}, {"MeshType", "TYPE_B"}, {"MeshType", "TYPE_A"}};
    for (const Case& oCase : aCases)
    {
        const std::string sTable =
            std::string("{ [\"") + oCase.szProperty + "\"] = \"" + oCase.szValue + "\" }";
        // The same key and value without the braces, in the form WriteProperties puts out, for
        // example ["TruckType"] = "LN_2", so it can be searched for in the full text.
        const std::string sWritten =
            std::string("[\"") + oCase.szProperty + "\"] = \"" + oCase.szValue + "\"";
        // New trucks for each row, so that the counts start at 0 and a rebuild from an earlier row
        // cannot hide a lost one.
        CountingRebuilds<GwTunningTruck> oTruck(m_oActor, GameServices::CreationDesc());
        CountingRebuilds<GwTunningTruckColor> oPaintTruck(m_oActor, GameServices::CreationDesc());
        EXPECT_TRUE(ReadProperties(oTruck, sTable)) << sTable;
        EXPECT_TRUE(ReadProperties(oPaintTruck, sTable)) << sTable;
        EXPECT_EQ(oTruck.m_iRebuilds, 1) << sTable;
        EXPECT_EQ(oPaintTruck.m_iRebuilds, 1) << sTable;
        EXPECT_NE(WriteProperties(oTruck).find(sWritten), std::string::npos) << sTable;
        EXPECT_NE(WriteProperties(oPaintTruck).find(sWritten), std::string::npos) << sTable;
    }
}

// A level value that names no choice of the enumeration is reported and leaves the start value; a
// model or variant setter is then not reached, so nothing is rebuilt.
TEST_F(FrontEndClassesTest, BadEnumerationValuesAreReportedAndKeepTheStartValue)
{
    struct Case
    {
        // A function that makes the component on an actor, which lets one table mix several
        // classes.
        MakeFunction pMake;
        const char* szProperty;
        const char* szValue;
    };
    // The rows cover unknown names, the text 'The end', plain numbers in place of a name, a choice
    // that belongs to the other property, and a right name with a space after it. The values bring
    // their own quotes, because the numbers must reach the table bare.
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
        // The reports are kept globally, so they are cleared for each row; the single report
        // expected below then belongs to this row's value.
        Core::DataCheck::ClearReports();
        std::unique_ptr<GameServices::Component> pComponent = oCase.pMake(m_oActor);
        // The complete written state is kept, not just the one property, so the comparison after
        // the failed read also shows a change to any other written property.
        const std::string sStart = WriteProperties(*pComponent);
        EXPECT_FALSE(ReadProperties(*pComponent, sTable)) << sTable;
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u) << sTable;
        EXPECT_EQ(WriteProperties(*pComponent), sStart) << sTable;
        // The cast gives null for the rows whose class does not count rebuilds, and those skip the
        // check.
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
        // The name has to work both ways: read into the property here, and written out again under
        // the same name below.
        EXPECT_TRUE(ReadProperties(oCar, std::string("{ CarType = '") + szCar + "' }")) << szCar;
        EXPECT_NE(WriteProperties(oCar).find(std::string("[\"CarType\"] = \"") + szCar + "\""),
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
    // "Color 1 Start" and its like take four colour components and repaint, while "Color 1" takes
    // a colour's name and does not. Many property names contain spaces, hence the bracketed keys
    // in the table built below.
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
        // A new paint for each row, whose count must still be 0 after construction, or the rows
        // that expect no repaint would fail.
        CountingPaint oPaint(m_oActor, GameServices::CreationDesc());
        EXPECT_TRUE(ReadProperties(oPaint, sTable)) << sTable;
        EXPECT_EQ(oPaint.m_iApplied, oCase.iApplied) << sTable;
    }
}
