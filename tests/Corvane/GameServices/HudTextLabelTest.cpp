#include "Corvane/GameServices/HudTextLabel.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

class HudTextLabelTest : public Core::Testing::EngineFixture
{
};

// The component's label is named after its actor, shows in the all-views list once the level has made
// everything, and leaves it with the component.
TEST_F(HudTextLabelTest, TheLabelShowsInTheAllViewsListWhileTheComponentLives)
{
    GameServices::Actor oActor("Lobby_Name_1", 1, nullptr);
    Graphics::HudNode* pList = QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot();
    auto pComponent = std::make_unique<GameServices::HudTextLabel>(oActor, GameServices::CreationDesc{});
    Graphics::HudTextLabel* pLabel = pComponent->GetTextLabel();
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->GetName().GetString(), "Lobby_Name_1");
    EXPECT_EQ(pLabel->GetParent(), nullptr);
    ASSERT_EQ(pComponent->PostObjectInit(QelGameContext::GetInstance()), 0);
    EXPECT_EQ(pList->GetChild("Lobby_Name_1", false), pLabel);
    pComponent.reset();
    EXPECT_EQ(pList->GetChild("Lobby_Name_1", false), nullptr);
}
