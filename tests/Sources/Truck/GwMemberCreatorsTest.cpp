/*
 * Checks that the creators of shared member records give each record its fixed name and resolve
 * it, for a given object, to the very member whose pointer was passed in.
 */
#include "Sources/Truck/GwMemberCreators.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

namespace
{

// Derived from EntityProperty so that MakeTruckMember is tried with a member of a derived type,
// while its record is still held as a FieldMember of the base.
class TypedLink : public Core::EntityProperty
{
};

class SharedProbe : public GameServices::Component
{
public:
    using Component::Component;
    Core::GenericStringEnum m_oTruckType;
    TypedLink m_oTruck;
};

} // namespace

// The names are the keys of level files: both classes that share a creator must store the same key.
TEST(GwMemberCreatorsTest, SharedPropertiesHaveTheirFixedNamesAndBindTheGivenMember)
{
    GameServices::Actor oActor("Owner", 1, nullptr);
    SharedProbe oProbe(oActor);
    // The unique_ptr owns the created record and deletes it when the test ends.
    std::unique_ptr<Core::FieldMember<Core::GenericStringEnum>> pTruckType(
        MakeTruckTypeMember(&SharedProbe::m_oTruckType));
    std::unique_ptr<Core::FieldMember<Core::EntityProperty>> pTruck(MakeTruckMember(&SharedProbe::m_oTruck));
    EXPECT_EQ(pTruckType->GetName(), Core::StringId("TruckType"));
    EXPECT_EQ(pTruckType->GetAddress(&oProbe), &oProbe.m_oTruckType);
    EXPECT_EQ(pTruck->GetName(), Core::StringId("Truck"));
    EXPECT_EQ(pTruck->GetAddress(&oProbe), static_cast<Core::EntityProperty*>(&oProbe.m_oTruck));
}
