#include "Sources/FrontEnd/GwKeyBindingOptions.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Corvane;

namespace
{

// The key page of the menu level: a capture is started, a key pressed, and the key taken, as the page's
// script does it.
class GwKeyBindingOptionsTest : public MenuLevelFixture
{
protected:
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        m_pEngine->m_bTitlePassed = true;
        LoadMenuLevel();
        ASSERT_NE(g_pGwMain, nullptr);
        ASSERT_NE(g_pGwRaceManager, nullptr);
        g_pGwRaceManager->ResetKeyBindings();
    }

    static bool Bind(int iAction, int iKey)
    {
        g_pGwMain->StartCaptureBinding(iAction);
        QelInputManager::GetInstance().PressKey(iKey);
        return g_pGwMain->SetBindingKey();
    }

    static std::uint32_t Active(int iAction)
    {
        return g_pGwRaceManager->GetActiveKeyBinding(static_cast<std::uint32_t>(iAction));
    }
};

} // namespace

// A captured key becomes the action's edited key only; Validate's ApplyBinding makes it the one the trucks
// bind, Cancel takes the captured action's edit back, and the defaults come back with ResetBinding.
TEST_F(GwKeyBindingOptionsTest, ACapturedKeyIsEditedThenAppliedCancelledOrReset)
{
    EXPECT_EQ(g_pGwMain->GetKeyBindings().GetCapturedBinding(), -1);
    ASSERT_TRUE(Bind(0, 0x1E));
    EXPECT_EQ(g_pGwMain->GetBindingKey(0), 0x1E);
    EXPECT_EQ(Active(0), 0x10u);
    g_pGwMain->CancelBindingChanges();
    EXPECT_EQ(g_pGwMain->GetBindingKey(0), 0x10);

    ASSERT_TRUE(Bind(0, 0x1E));
    ASSERT_TRUE(Bind(5, 0x10));
    g_pGwMain->ApplyBinding();
    EXPECT_EQ(Active(0), 0x1Eu);
    EXPECT_EQ(Active(5), 0x10u);
    EXPECT_EQ(g_pGwMain->GetKeyBindings().GetCapturedBinding(), 5);

    g_pGwMain->ResetBinding();
    EXPECT_EQ(g_pGwMain->GetBindingKey(0), 0x10);
    EXPECT_EQ(Active(0), 0x10u);
    EXPECT_EQ(Active(5), 0x02u);
}

// Only the main block's keys, the modifiers, Space and the arrows may be bound, and a key stands once in the
// edited table: a refused or used key answers false and changes nothing.
TEST_F(GwKeyBindingOptionsTest, RefusedAndUsedKeysAnswerFalseAndChangeNothing)
{
    struct Case
    {
        int m_iKey;
        bool m_bTaken;
        const char* m_szWhy;
    };
    const Case aCases[] = {
        {0x01, false, "Escape"},        {0x0E, false, "Backspace"},    {0x3B, false, "F1"},
        {0x4F, false, "numeric pad 1"}, {0x1A, false, "left bracket"}, {0x3A, false, "Caps Lock"},
        {0x37, false, "numeric pad *"}, {0xC9, false, "Page Up"},      {0x11, false, "W, action 1's"},
        {0x10, false, "Q, its own"},    {0x1C, true, "Enter"},         {0x9D, true, "right Ctrl"},
        {0xB8, true, "right Alt"},      {0xD0, true, "down arrow"},    {0x0D, true, "equals"},
        {0x36, true, "right Shift"},    {0x38, true, "left Alt"},      {0x02, false, "1, action 5's"},
    };
    for (const Case& oCase : aCases)
    {
        g_pGwRaceManager->ResetKeyBindings();
        EXPECT_EQ(Bind(0, oCase.m_iKey), oCase.m_bTaken) << oCase.m_szWhy;
        EXPECT_EQ(g_pGwMain->GetBindingKey(0), oCase.m_bTaken ? oCase.m_iKey : 0x10) << oCase.m_szWhy;
        EXPECT_EQ(g_pGwMain->GetBindingKey(1), 0x11) << oCase.m_szWhy;
    }

    // No key pressed since the capture started.
    g_pGwMain->StartCaptureBinding(0);
    EXPECT_FALSE(g_pGwMain->SetBindingKey());
    EXPECT_EQ(g_pGwMain->GetBindingKey(0), 0x10);
}

// Actions outside 0 to 15 are refused: no capture starts, the action being captured stays and its key is
// read as 0.
TEST_F(GwKeyBindingOptionsTest, AnActionOutOfRangeIsRefused)
{
    for (const int iAction : {-1, 16, 100})
    {
        Core::DataCheck::ClearReports();
        g_pGwMain->StartCaptureBinding(iAction);
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u) << iAction;
        EXPECT_FALSE(QelInputManager::GetInstance().IsCapturing()) << iAction;
        EXPECT_EQ(g_pGwMain->GetKeyBindings().GetCapturedBinding(), -1) << iAction;
        EXPECT_EQ(g_pGwMain->GetBindingKey(iAction), 0) << iAction;
        QelInputManager::GetInstance().PressKey(0x1E);
        EXPECT_FALSE(g_pGwMain->SetBindingKey()) << iAction;
    }
    Core::DataCheck::ClearReports();
}

// Edits outlive the menu level; a new menu level has captured nothing yet, so Cancel takes every edit back.
TEST_F(GwKeyBindingOptionsTest, CancelBeforeAnyCaptureRevertsEveryEdit)
{
    ASSERT_TRUE(Bind(0, 0x1E));
    ASSERT_TRUE(Bind(1, 0x1F));
    LoadMenuLevel();
    ASSERT_NE(g_pGwMain, nullptr);
    EXPECT_EQ(g_pGwMain->GetKeyBindings().GetCapturedBinding(), -1);
    EXPECT_EQ(g_pGwMain->GetBindingKey(0), 0x1E);
    EXPECT_EQ(g_pGwMain->GetBindingKey(1), 0x1F);
    g_pGwMain->CancelBindingChanges();
    EXPECT_EQ(g_pGwMain->GetBindingKey(0), 0x10);
    EXPECT_EQ(g_pGwMain->GetBindingKey(1), 0x11);
}

// The three menu inputs by their exact names, on pad 0 only.
TEST_F(GwKeyBindingOptionsTest, GetInputReadsTheMenuInputsOfPadZeroByTheirExactNames)
{
    struct Case
    {
        const char* m_szName;
        int m_iEvent;
        int m_iPad;
        bool m_bActive;
    };
    const Case aCases[] = {
        {"Validate", 38, 0, true},  {"Cancel", 39, 0, true},     {"Secondary", 40, 0, true},
        {"validate", 38, 0, false}, {"Validate ", 38, 0, false}, {"Validate", 38, 1, false},
        {"Cancel", 38, 0, false},   {"Start", 20, 0, false},     {"", 38, 0, false},
    };
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (const Case& oCase : aCases)
    {
        oInput.BeginFrame();
        oInput.PressEvent(oCase.m_iEvent, oCase.m_iPad);
        EXPECT_EQ(g_pGwMain->GetInput(oCase.m_szName), oCase.m_bActive) << oCase.m_szName << oCase.m_iPad;
        oInput.ReleaseEvent(oCase.m_iEvent, oCase.m_iPad);
    }
}

// Split screen: a race of two local players outside a network session; the menu level has no race.
TEST_F(GwKeyBindingOptionsTest, SplitScreenIsATwoPlayerRaceOutsideANetworkSession)
{
    EXPECT_FALSE(g_pGwMain->IsSplitScreen());
    StartRace(E_RACE_STATE_RACING, 1);
    EXPECT_FALSE(g_pGwMain->IsSplitScreen());
    StartRace(E_RACE_STATE_RACING, 2);
    EXPECT_TRUE(g_pGwMain->IsSplitScreen());
    m_pEngine->m_bNetworkSession = true;
    EXPECT_FALSE(g_pGwMain->IsSplitScreen());
    m_pEngine->m_bNetworkSession = false;

    g_pGwMain->SetEnableToChangeController(false);
    EXPECT_FALSE(m_pEngine->m_bEnableToChangeController);
    g_pGwMain->SetEnableToChangeController(true);
    EXPECT_TRUE(m_pEngine->m_bEnableToChangeController);
}
