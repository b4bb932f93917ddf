/*
 * Drives the player stamps through whole frames and checks which of four stamp renderers show and
 * where they are attached. Each test sets the local player count, the player holding the input,
 * and the open boxes or menu, then calls Frame() before reading the stamps. Message boxes and
 * menus live in singletons shared with the engine, so the tests clear boxes between steps to start
 * again from index 0.
 */
#include "Sources/FrontEnd/GwPlayerStamps.h"

#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelMessageBoxContainer.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/GameStartFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class GwPlayerStampsTest : public GameStartFixture
{
protected:
    // Boxes are popped one over the other; boxes below the ones asked for are hidden again.
    void ShowBoxes(std::initializer_list<int> oBoxes)
    {
        // The list must not be empty, since std::max needs an element. The loops also assume no
        // box is up yet, so that the i-th pop is box i: {0, 4} pops boxes 0 to 4, then hides 1, 2
        // and 3.
        Game::MessageBoxManager& oBoxesManager = Game::MessageBoxManager::GetInstance();
        const int iTop = std::max(oBoxes);
        for (int i = 0; i <= iTop; ++i)
        {
            ASSERT_EQ(oBoxesManager.PopMessageBox("YesNo", 0, nullptr, nullptr), 0);
        }
        for (int i = 0; i <= iTop; ++i)
        {
            if (std::find(oBoxes.begin(), oBoxes.end(), i) == oBoxes.end())
            {
                oBoxesManager.GetMessageBox(i)->Hide();
            }
        }
    }
    Graphics::FlashRenderer* Stamp(int iSlot) const { return m_pEngine->m_aStamps[iSlot].Get(); }
    // Visible flags of the message-box stamps P1 and P2, then the menu stamps P1 and P2.
    std::vector<bool> Visible() const
    {
        return {Stamp(0)->IsVisible(), Stamp(1)->IsVisible(), Stamp(2)->IsVisible(), Stamp(3)->IsVisible()};
    }
};

} // namespace

TEST_F(GwPlayerStampsTest, WithOneLocalPlayerNoStampEverShows)
{
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    ShowBoxes({0});
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    for (const int iInputPlayer : {0, 1})
    {
        oInput.SetCurrentInputPlayer(iInputPlayer);
        ASSERT_EQ(Frame(), 0);
        EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, false})) << iInputPlayer;
        // With one player the stamp is not even attached to the open box, rather than attached and
        // hidden.
        EXPECT_EQ(Stamp(0)->GetParent(), nullptr);
    }
    // The pause menu stays open after this, so the next frame covers the menu stamps with no box
    // in front.
    Game::MessageBoxManager::GetInstance().Clear();
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(GwPlayerStampsTest, TheMessageBoxStampsGoToBoxSixElseBoxFourElseBoxZero)
{
    struct Case
    {
        std::initializer_list<int> oShown;
        int iTarget;
    };
    // {0, 1, 2} expects box 0, which shows that the topmost visible box is not simply taken; {0,
    // 6} reaches 6 without box 4 being visible.
    const Case aCases[] = {{{0}, 0}, {{0, 4}, 4}, {{0, 4, 6}, 6}, {{0, 1, 2}, 0}, {{0, 6}, 6}};
    g_pGwRaceManager->SetLocalPlayerCount(2);
    for (const Case& oCase : aCases)
    {
        ShowBoxes(oCase.oShown);
        ASSERT_EQ(Frame(), 0);
        const QelMessageBoxContainer* pTarget =
            Game::MessageBoxManager::GetInstance().GetMessageBox(oCase.iTarget);
        EXPECT_EQ(Stamp(0)->GetParent(), pTarget->GetRoot()) << oCase.iTarget;
        EXPECT_EQ(Stamp(1)->GetParent(), pTarget->GetRoot()) << oCase.iTarget;
        ASSERT_EQ(pTarget->GetRoot()->GetChildren().size(), 2u);
        EXPECT_EQ(pTarget->GetRoot()->GetChildren()[0].Get(), Stamp(0)); // player 1's first
        // Without this the next case would pop onto the old boxes and its indices would no longer
        // match.
        Game::MessageBoxManager::GetInstance().Clear();
    }
}

// The player holding the menus gets the stamp of what is open; a box hides the menu stamps.
TEST_F(GwPlayerStampsTest, TheStampOfThePlayerHoldingTheMenusMarksTheOpenBoxOrMenu)
{
    g_pGwRaceManager->SetLocalPlayerCount(2);
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    oInput.SetCurrentInputPlayer(1);
    ASSERT_EQ(Frame(), 0);
    // Input player 1 with a menu open lights index 3, the second of the menu pair.
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Stamp(3)->GetClip(), "idle");
    ShowBoxes({0});
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, false}));
    oInput.SetCurrentInputPlayer(0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false, false})); // the other player's stays
    Game::MessageBoxManager::GetInstance().Clear();
    ASSERT_EQ(Frame(), 0);
    // The menu was open beneath the box all along, so its stamp returns, now for input player 0,
    // and both box stamps go out.
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true, false}));
    QelGuiManager::GetInstance().CloseMenu();
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, false}));
    // Hiding must also stop the clip, not just clear the visible flag.
    EXPECT_FALSE(Stamp(2)->IsPlaying());
}
