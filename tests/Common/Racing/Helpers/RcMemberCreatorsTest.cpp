#include "Common/Racing/Helpers/RcMemberCreators.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

namespace
{

class SharedProbe : public GameServices::Component
{
public:
    using Component::Component;
    bool m_bGroundSnap = false;
    float m_fSpeed = 1.0f;
};

} // namespace

// The names are the keys of level files: both classes that share a creator must store the same key.
TEST(RcMemberCreatorsTest, SharedPropertiesHaveTheirFixedNamesAndBindTheGivenMember)
{
    GameServices::Actor oActor("Owner", 1, nullptr);
    SharedProbe oProbe(oActor);
    std::unique_ptr<Core::FieldMember<bool>> pGroundSnap(MakeGroundSnapMember(&SharedProbe::m_bGroundSnap));
    std::unique_ptr<Core::FieldMember<float>> pSpeed(MakeSpeedMember(&SharedProbe::m_fSpeed));
    EXPECT_EQ(pGroundSnap->GetName(), Core::StringId("Ground Snap"));
    EXPECT_EQ(pGroundSnap->GetAddress(&oProbe), &oProbe.m_bGroundSnap);
    EXPECT_EQ(pSpeed->GetName(), Core::StringId("Speed"));
    EXPECT_EQ(pSpeed->GetAddress(&oProbe), &oProbe.m_fSpeed);
}
