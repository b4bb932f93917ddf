/*
 * Checks the type records that the class macros attach to a class: its name, its parent, its
 * creation function and its map of members. Small classes are declared with the different macros,
 * and their records are compared with each other and with the live objects. Records and member
 * maps last for the whole process, so the map test must allow for maps built before it ran.
 */
#include "Corvane/Core/ClassRecord.h"

#include "Corvane/Core/ClassRegistry.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace Corvane;

namespace
{

class Shape
{
    CV_CREATABLE_ROOT_CLASS_RECORD(Shape);

public:
    virtual ~Shape() = default;
};

class Circle : public Shape
{
    // This form gives the record a parent but no creation function, unlike the creatable root
    // above.
    CV_CLASS_RECORD(Circle, Shape);
};

// The classes whose maps were built, in the order they were built.
std::vector<std::string> s_oBuilt;

class Gauge : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(Gauge, Corvane::GameServices::Component);

public:
    explicit Gauge(GameServices::Actor& oOwner) : Component(oOwner) {}

    float m_fLevel = 0.5f;
};

void Gauge::AddMembers(Core::MemberMap* pMap)
{
    // Notes each run of this function, so that the map test can tell whether the map was built
    // more than once.
    s_oBuilt.push_back("Gauge");
    pMap->Add(new Core::FieldMember<float>("Level", &Gauge::m_fLevel));
}

// Declares no property of its own.
class FuelGauge : public Gauge
{
    CV_COMPONENT_RECORD(FuelGauge, Gauge);

public:
    using Gauge::Gauge;
};

} // namespace

TEST(ClassRecordTest, ARootRecordHasNoParentAndACreatableOneIsMadeByTheRegistry)
{
    const Core::TYPE_INFO* pShape = Shape::GetStaticTypeInfo();
    EXPECT_STREQ(pShape->GetTypeName(), "Shape");
    EXPECT_EQ(pShape->GetParent(), nullptr);
    // New returns an untyped pointer that the caller owns, hence the cast and the smart pointer.
    const std::unique_ptr<Shape> pMade(static_cast<Shape*>(Core::ClassRegistry::New(pShape)));
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pMade->GetTypeInfo(), pShape);

    const Core::TYPE_INFO* pCircle = Circle::GetStaticTypeInfo();
    EXPECT_STREQ(pCircle->GetTypeName(), "Circle");
    EXPECT_EQ(pCircle->GetParent(), pShape);
    EXPECT_EQ(pCircle->GetCreateFunction(), nullptr);
    // Held as the base class to show that the record comes from the object's real class.
    const std::unique_ptr<Shape> pCircleAsShape = std::make_unique<Circle>();
    EXPECT_EQ(pCircleAsShape->GetTypeInfo(), pCircle);
    EXPECT_EQ(Circle::GetStaticTypeInfo(), pCircle) << "one record a class";
}

TEST(ClassRecordTest, TheRecordIsNamedAsTheClassIsWrittenInTheLine)
{
    // The name is the text given to the macro, qualifiers included, so Gauge stays short while
    // Component carries its namespaces.
    EXPECT_STREQ(GameServices::Component::GetStaticTypeInfo()->GetTypeName(),
                 "Corvane::GameServices::Component");
    EXPECT_EQ(GameServices::Component::GetStaticTypeInfo()->GetParent(), nullptr);
    EXPECT_STREQ(Gauge::GetStaticTypeInfo()->GetParent()->GetTypeName(), "Corvane::GameServices::Component");
}

TEST(ClassRecordTest, AComponentLineGivesTheSizeTheRecordAndTheMemberMapsBaseFirstOnce)
{
    static_assert(std::is_same_v<FuelGauge::RecordClass, FuelGauge>);
    static_assert(std::is_same_v<Gauge::RecordClass, Gauge>);
    GameServices::Actor oActor("Dashboard", 1, nullptr);
    FuelGauge oFuel(oActor);
    const GameServices::Component& oAsComponent = oFuel;
    EXPECT_EQ(oAsComponent.SizeOf(), sizeof(FuelGauge));
    EXPECT_EQ(oAsComponent.GetTypeInfo(), FuelGauge::GetStaticTypeInfo());
    EXPECT_EQ(FuelGauge::GetStaticTypeInfo()->GetParent(), Gauge::GetStaticTypeInfo());

    // Forgets what earlier tests built, then asks for the maps three times.
    s_oBuilt.clear();
    oFuel.RegisterMyStaticMember();
    oFuel.RegisterMyStaticMember();
    Gauge::BuildMemberMap();
    const Core::MemberMap* pOwn = FuelGauge::GetStaticTypeInfo()->GetMemberMap();
    ASSERT_NE(pOwn, nullptr) << "a class without properties of its own still gets an empty map";
    EXPECT_EQ(pOwn->GetCount(), 0u);
    ASSERT_NE(Gauge::GetStaticTypeInfo()->GetMemberMap(), nullptr);
    EXPECT_EQ(Gauge::GetStaticTypeInfo()->GetMemberMap()->GetCount(), 1u);
    // One at most and not exactly one, because the map may have been built before the list was
    // cleared.
    EXPECT_LE(s_oBuilt.size(), 1u) << "each map is built once";
    // The class's own map is empty, so the search has to go on to its parent to find the member.
    EXPECT_NE(Core::MemberMap::FindInHierarchy(FuelGauge::GetStaticTypeInfo(), "Level"), nullptr);
}
