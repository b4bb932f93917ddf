/*
 * Builds a one-car level for each engine setting and checks which cue index each layer of the
 * sound component holds after the level's PostObjectInit.
 */
#include "Sources/Showroom/HvVehicleSnd.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>

using namespace Corvane;

namespace
{

class HvVehicleSndTest : public Core::Testing::EngineFixture
{
};

} // namespace

// The K220 engine changes the first engine layer alone; without it the car sounds as any vehicle.
TEST_F(HvVehicleSndTest, TheK220EngineTakesEntryFourForItsFirstLayerOnly)
{
    struct Case
    {
        bool bK220;
        std::array<int, 4> aiLayers;
    };
    for (const Case& oCase : {Case{true, {4, 1, 2, 3}}, Case{false, {0, 1, 2, 3}}})
    {
        SCOPED_TRACE(oCase.bK220);
        GameServices::Level oLevel("DATA:/LEVELS/CAR.CLM");
        GameServices::Actor* pCar = oLevel.CreateActor("Car", nullptr);
        // The actor takes over the component, so pSound is only borrowed and is not used past
        // oLevel's scope.
        auto* pSound = static_cast<HvVehicleSnd*>(
            pCar->AddComponent(std::make_unique<HvVehicleSnd>(*pCar, GameServices::CreationDesc())));
        // Set before PostObjectInit, whose result depends on it: true gives 4, 1, 2, 3.
        pSound->m_bK220Engine = oCase.bK220;
        pSound->m_aiCueId = {RcVehicleSnd::s_iNoCue, RcVehicleSnd::s_iNoCue, RcVehicleSnd::s_iNoCue,
                             RcVehicleSnd::s_iNoCue};
        // A failure here leaves the test at once, skipping any case still to run.
        ASSERT_EQ(oLevel.PostObjectInit(QelGameContext::GetInstance()), 0);
        EXPECT_EQ(pSound->m_aiCueId, oCase.aiLayers);
    }
}
