// The most racers the sample sprint takes, spawned as the race level starts: each truck on its own grid
// place, standing on its wheels, painted with its racer's colours on private materials while the
// templates keep theirs.

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcStartPos.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/Mesh.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Tuning/TruckColorData.h"
#include "Sources/Tuning/TruckPaint.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <set>

using namespace Corvane;
using Math::Vector3;
using Math::Vector4;

namespace
{

class SampleSprintRacersTest : public RaceLevelRun
{
};

const char* const s_aszTemplates[] = {"TRUCK_COE_01", "TRUCK_COE_02", "TRUCK_COE_03",
                                      "TRUCK_LN_01",  "TRUCK_LN_02",  "TRUCK_LN_03"};

} // namespace

// Works through every racer once the frames have run, and only then looks at the templates, so
// paint that had leaked from a truck into a template would show up there.
TEST_F(SampleSprintRacersTest, TenRacersStandOnTheTenGridPlacesInTheirOwnPaint)
{
    // One local player and nine computer drivers make the ten racers asserted below.
    const GwRace& oRace = LoadRace("SPRINT_A", 1, 9);
    ASSERT_EQ(m_vRacers.size(), 10u);
    ASSERT_EQ(oRace.GetStartPositionCount(), 10);
    // The positions are read after these frames, so the checks see where the trucks came to rest,
    // not just where they were put.
    RunRaceFrames(60);
    // A set drops duplicates: if two trucks shared place 4, nine entries would remain. With ten
    // trucks and indices held to 0..9, a size of ten means each place is taken exactly once.
    std::set<int> oGridPlaces;
    for (const RcVehicle* pVehicle : m_vRacers)
    {
        const auto& oTruck = static_cast<const GwVehicle&>(*pVehicle);
        SCOPED_TRACE(oTruck.GetOwner().GetName().GetString());
        // Fatal checks, because the index goes straight into GetStartPosition below.
        ASSERT_GE(oTruck.m_iGridIndex, 0);
        ASSERT_LT(oTruck.m_iGridIndex, 10);
        oGridPlaces.insert(oTruck.m_iGridIndex);
        const Vector3 vPlace = oRace.GetStartPosition(oTruck.m_iGridIndex)->GetOwner().GetWorldPos();
        const Vector3 vBody = oTruck.GetReferencePosition();
        // Height is zeroed on both sides, so only the ground distance counts: 0.03 off in x and
        // 0.04 in y is 0.05 and passes. Height is left to the wheel check.
        EXPECT_LT((Vector3(vBody.x, vBody.y, 0.0f) - Vector3(vPlace.x, vPlace.y, 0.0f)).Length(), 0.1f);
        EXPECT_TRUE(StandsOnItsWheels(oTruck));

        const TruckPaint& oPaint =
            g_pGwRaceManager->GetRacerPaint(static_cast<std::uint32_t>(oTruck.m_iVehicleId));
        ASSERT_NE(oPaint.m_pColor1, nullptr);
        // With an empty list the loop below would pass without comparing anything.
        ASSERT_FALSE(oTruck.m_lReflectionMaterials.empty());
        for (const Graphics::Material* pMaterial : oTruck.m_lReflectionMaterials)
        {
            const Graphics::MaterialDefinition& oValues = pMaterial->GetDefinition();
            EXPECT_EQ(oValues.GetVector("ColorStart"), oPaint.m_pColor1->m_vStart);
            EXPECT_EQ(oValues.GetVector("ColorEnd3"), oPaint.m_pColor3->m_vEnd);
            EXPECT_EQ(oValues.GetFloat("ReflectionFactor"), oPaint.m_fReflectionFactor);
        }
    }
    EXPECT_EQ(oGridPlaces.size(), 10u);
    for (const char* szTemplate : s_aszTemplates)
    {
        SCOPED_TRACE(szTemplate);
        const GameServices::Actor* pTemplate =
            GameServices::ObjectFactory::GetActorByName(Core::StringId(szTemplate));
        ASSERT_NE(pTemplate, nullptr);
        EXPECT_TRUE(pTemplate->IsInactive());
        const auto* pBody = static_cast<const Graphics::Mesh*>(
            pTemplate->GetComponent<GameServices::Mesh>()->GetNode()->Find(Core::StringId("Body")));
        // Reads the definition of the material's resource, where the trucks' loop reads each
        // material's own; a racer's colour written through to the resource would replace the
        // default vector here.
        EXPECT_EQ(pBody->GetMaterials(0)[0]->GetResource()->GetDefinition().GetVector("ColorStart"),
                  Vector4());
    }
}
