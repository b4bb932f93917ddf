#include "Common/Racing/RcRaceManager.h"

#include "Common/Racing/RcRace.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

namespace
{

// The framework's session with the race choice left to a game: none chosen.
class FrameworkSession : public RcRaceManager
{
public:
    void SelectRace(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    bool GetSelectedRace(std::uint32_t&, std::uint32_t&, std::uint32_t&, std::uint32_t&) const override
    {
        return false;
    }
    std::uint32_t GetOpponentCount() const override { return 0; }
    std::string GetSelectedLevelFile() const override { return ""; }
    void BeginNetworkSession() override {}
    std::uint32_t GetMaxRacerCount() const override { return s_uMaxRacerSlots; }
    std::uint32_t GetRacerCount() const override { return m_uRacerCount; }
};

TEST(RcRaceManagerTest, TheSessionIsReachableWhileItLives)
{
    {
        FrameworkSession oSession;
        EXPECT_EQ(g_pRcRaceManager, &oSession);
        EXPECT_EQ(oSession.m_uLocalPlayerCount, 1u);
        EXPECT_EQ(oSession.GetSkidMarkTexture(), "Data:/Textures/FX/SkidMark.CTX");
    }
    EXPECT_EQ(g_pRcRaceManager, nullptr);
}

TEST(RcRaceManagerTest, ALevelFillsEveryRacerSlotAndBindsTheRaceThatRegisteredItself)
{
    Game::GameContext& oContext = QelGameContext::GetInstance();
    FrameworkSession oSession;
    EXPECT_EQ(oSession.OnBeginLevelLoad(&oContext), 0);
    EXPECT_EQ(oSession.m_uRacerCount, 16u);
    EXPECT_EQ(oSession.OnLevelLoaded(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), nullptr);

    GameServices::Actor oActor("Race", 1, nullptr);
    auto pRace = std::make_unique<RcRace>(oActor, GameServices::CreationDesc{});
    EXPECT_EQ(g_pRcRace, pRace.get());
    EXPECT_EQ(oSession.OnLevelLoaded(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), pRace.get());
    oSession.m_lRaceVehicles.push_back(nullptr);
    EXPECT_EQ(oSession.OnBeginLevelUnload(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), nullptr);
    EXPECT_TRUE(oSession.m_lRaceVehicles.empty());
    pRace.reset();
    EXPECT_EQ(g_pRcRace, nullptr);
}

TEST(RcRaceManagerTest, TheEditorsLoneRaceHasOneRacerAndOneLocalPlayer)
{
    FrameworkSession oSession;
    oSession.m_uLocalPlayerCount = 2;
    EXPECT_EQ(oSession.SetupEditorRace(), 0);
    EXPECT_EQ(oSession.GetRacerCount(), 1u);
    EXPECT_EQ(oSession.m_uLocalPlayerCount, 1u);
}

} // namespace
