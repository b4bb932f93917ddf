#include "Sources/FrontEnd/MenuPlayerSlot.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Input/InputEvent.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Garage/GwTruckGarage.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/TruckBody/TruckBodyConfig.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int s_iValidate = Input::E_INPUT_EVENT_VALIDATE;
constexpr int s_iCancel = Input::E_INPUT_EVENT_CANCEL;
constexpr int s_iLeft = 24;
constexpr int s_iRight = 25;

// The menu level on the truck screen of a quick race on the first circuit and track.
class MenuPlayerSlotTest : public MenuLevelFixture
{
protected:
    void OpenTruckScreen(bool bTwoPlayers = false)
    {
        LoadMenuLevel();
        m_pEngine->m_bTitlePassed = true;
        g_pGwMain->OpenMainMenu();
        g_pGwRaceManager->PrepareQuickRace();
        if (bTwoPlayers)
        {
            g_pGwMain->EnableSecondPlayer();
        }
        g_pGwMain->OpenTruckSelection();
        ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_TRUCK_SELECTION);
    }

    static std::u16string TruckLabel(int iPanel)
    {
        const ShadowedLabel& oLabel = g_pGwMain->GetSelectionPage().GetTruckLabel(iPanel);
        return oLabel.GetLabel() ? oLabel.GetLabel()->GetText() : u"(unbound)";
    }

    // A number field of the panel 0 statistics array's Lua instance; -1 for none.
    static double StatsScriptField(const char* szField)
    {
        lua_State* pLua = Core::LuaScript::GetInstance()->GetState();
        g_pGwMain->GetSelectionPage().GetStatsArray(0)->PushInstance(pLua);
        lua_getfield(pLua, -1, szField);
        const double dValue = lua_isnumber(pLua, -1) ? lua_tonumber(pLua, -1) : -1.0;
        lua_pop(pLua, 2);
        return dValue;
    }

    static std::u16string Bracketed(const std::u16string& sText) { return u"<" + sText + u">"; }

    static std::u16string Livery(int iPreset, int iPresets)
    {
        const std::string sCount = " " + std::to_string(iPreset + 1) + "/" + std::to_string(iPresets - 1);
        return Bracketed(MenuText("TRUCK_SELECT_LIVERY") + std::u16string(sCount.begin(), sCount.end()));
    }
};

} // namespace

// Right takes the cabovers and the long noses in turn, Left the other way; each new model shows alone in the
// garage, on its own livery, and named on the panel.
TEST_F(MenuPlayerSlotTest, TheTrucksCycleCaboverAndLongNoseInTurn)
{
    OpenTruckScreen();
    MenuPlayerSlot& oSlot = g_pGwMain->GetPlayerSlot(0);
    ASSERT_EQ(oSlot.m_uStep, MenuPlayerSlot::E_STEP_TRUCK);
    ASSERT_EQ(oSlot.m_uTruckCount, 6u);
    EXPECT_EQ(oSlot.m_uTruckIndex, 0u);
    EXPECT_EQ(TruckLabel(0), Bracketed(MenuText("TRUCK_1_FULLNAME")));
    for (const std::uint32_t uTruck : {3u, 1u, 4u, 2u, 5u, 0u})
    {
        PressOnPad({s_iRight});
        EXPECT_EQ(oSlot.m_uTruckIndex, uTruck);
        const int iPresets = g_pGwRaceManager->GetColorPresetCount(static_cast<int>(uTruck));
        EXPECT_EQ(oSlot.m_uPaintIndex, static_cast<std::uint32_t>(iPresets - 1)) << "its own livery";
        EXPECT_EQ(g_pGwRaceManager->GetRacerBody(0).m_iModel, static_cast<int>(uTruck));
        for (std::uint32_t uModel = 0; uModel < 6; ++uModel)
        {
            EXPECT_EQ(g_pGwGarage->GetTruck(0, static_cast<int>(uModel))->IsVisible(), uModel == uTruck);
        }
        EXPECT_EQ(TruckLabel(0),
                  Bracketed(MenuText(("TRUCK_" + std::to_string(uTruck + 1) + "_FULLNAME").c_str())));
    }
    PressOnPad({s_iLeft});
    EXPECT_EQ(oSlot.m_uTruckIndex, 5u);
    PressOnPad({});
    EXPECT_EQ(StatsScriptField("Truck"), 5.0) << "the game script filled the array with the truck shown";
    EXPECT_EQ(StatsScriptField("Pad"), 0.0);
}

// The paint step starts on the model's own livery; Right wraps to the first preset, Left from the own livery
// gives the one before it; the racer's paint follows the preset.
TEST_F(MenuPlayerSlotTest, ThePaintsWrapFromTheOwnLivery)
{
    OpenTruckScreen();
    MenuPlayerSlot& oSlot = g_pGwMain->GetPlayerSlot(0);
    PressOnPad({s_iRight});
    PressOnPad({s_iValidate});
    ASSERT_EQ(oSlot.m_uStep, MenuPlayerSlot::E_STEP_PAINT);
    const int iPresets = g_pGwRaceManager->GetColorPresetCount(3);
    ASSERT_GE(iPresets, 3);
    EXPECT_EQ(TruckLabel(0), Bracketed(MenuText("TRUCK_SELECT_LIVERY_OWN")));
    PressOnPad({s_iRight});
    EXPECT_EQ(oSlot.m_uPaintIndex, 0u);
    EXPECT_EQ(TruckLabel(0), Livery(0, iPresets));
    EXPECT_EQ(g_pGwRaceManager->GetRacerColorPreset(0), 0);
    EXPECT_EQ(g_pGwGarage->GetTruck(0, 3)->GetPaint().m_iPresetIndex, 0) << "the garage truck shows it";
    PressOnPad({s_iLeft});
    PressOnPad({s_iLeft});
    EXPECT_EQ(oSlot.m_uPaintIndex, static_cast<std::uint32_t>(iPresets - 2));
    EXPECT_EQ(TruckLabel(0), Livery(iPresets - 2, iPresets));
    PressOnPad({s_iCancel});
    EXPECT_EQ(oSlot.m_uStep, MenuPlayerSlot::E_STEP_TRUCK);
    EXPECT_EQ(TruckLabel(0), Bracketed(MenuText("TRUCK_4_FULLNAME")));
}

// The developer toggle holds the truck and the paint still.
TEST_F(MenuPlayerSlotTest, TheDebugToggleBlocksLeftAndRight)
{
    OpenTruckScreen();
    MenuPlayerSlot& oSlot = g_pGwMain->GetPlayerSlot(0);
    m_pEngine->m_oDebug.m_bIsInDebug = true;
    PressOnPad({s_iRight});
    EXPECT_EQ(oSlot.m_uTruckIndex, 0u);
    PressOnPad({s_iValidate});
    const std::uint32_t uPaint = oSlot.m_uPaintIndex;
    PressOnPad({s_iRight});
    PressOnPad({s_iLeft});
    EXPECT_EQ(oSlot.m_uPaintIndex, uPaint);
    m_pEngine->m_oDebug.m_bIsInDebug = false;
}

// With the developer toggle on, the truck shown wears the bodywork the pad stored for its model, frame by
// frame: parts put on the other look go back to the stored one.
TEST_F(MenuPlayerSlotTest, TheDebugToggleFitsThePadsStoredBodywork)
{
    OpenTruckScreen();
    GwTruckGarage& oTruck = *g_pGwGarage->GetTruck(0, TruckTypeEnum::COE_2);
    PressOnPad({s_iRight});
    PressOnPad({s_iRight});
    ASSERT_EQ(g_pGwMain->GetPlayerSlot(0).m_uTruckIndex, static_cast<std::uint32_t>(TruckTypeEnum::COE_2));
    TruckBodyConfig oExpected;
    oExpected.Init(TruckTypeEnum(TruckTypeEnum::COE_2), TruckBodyConfig::s_iCodeB);
    oExpected.ApplyUpgrades(g_pGwRaceManager->GetStoredUpgrades(0, TruckTypeEnum::COE_2));
    const auto Codes = [&oTruck]()
    {
        std::vector<int> vCodes;
        for (int iPart = 0; iPart < oTruck.GetPartCount(); ++iPart)
        {
            vCodes.push_back(oTruck.GetPart(iPart).m_iBodyCode);
        }
        return vCodes;
    };
    const std::vector<int> vExpected(oExpected.m_aiCodes, oExpected.m_aiCodes + oExpected.m_iPartCount);
    ASSERT_NE(vExpected, std::vector<int>(vExpected.size(), TruckBodyConfig::s_iCodeB))
        << "a stored bodywork";
    oTruck.SetCabCode(TruckBodyConfig::s_iCodeB);
    PressOnPad({});
    EXPECT_EQ(Codes(), std::vector<int>(vExpected.size(), TruckBodyConfig::s_iCodeB)) << "the toggle off";
    m_pEngine->m_oDebug.m_bIsInDebug = true;
    PressOnPad({});
    m_pEngine->m_oDebug.m_bIsInDebug = false;
    EXPECT_EQ(Codes(), vExpected);
}

// One player: the paint's Validate opens the race-mode screen at once. Two: the first ready waits with Cancel
// alone, either one's Cancel takes only that one back, and the second's Validate opens the mode screen.
TEST_F(MenuPlayerSlotTest, TheModeScreenOpensOnceEveryPlayerIsReady)
{
    OpenTruckScreen();
    PressOnPad({s_iValidate});
    PressOnPad({s_iValidate});
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MODE_SELECTION);
    EXPECT_EQ(g_pGwRaceManager->m_pSelectedRace, g_pGwRaceManager->GetRace(0));

    OpenTruckScreen(true);
    MenuPlayerSlot& oFirst = g_pGwMain->GetPlayerSlot(0);
    MenuPlayerSlot& oSecond = g_pGwMain->GetPlayerSlot(1);
    PressOnPad({s_iValidate});
    PressOnPad({s_iValidate});
    EXPECT_EQ(oFirst.m_uStep, MenuPlayerSlot::E_STEP_READY);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_TRUCK_SELECTION) << "the second player still chooses";
    EXPECT_EQ(TruckLabel(0), MenuText("GUI_READY"));
    const ShadowedLabel& oPrompts = g_pGwMain->GetSelectionPage().GetPromptLine(0);
    EXPECT_EQ(oPrompts.GetLabel()->GetText(), u"%%Cancel%% " + MenuText("GUI_BACK") + u"  ");
    PressOnPad({s_iCancel});
    EXPECT_EQ(oFirst.m_uStep, MenuPlayerSlot::E_STEP_PAINT);
    EXPECT_EQ(oSecond.m_uStep, MenuPlayerSlot::E_STEP_TRUCK);
    PressOnPad({s_iValidate});
    PressOnPad({s_iValidate}, 1);
    PressOnPad({s_iValidate}, 1);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MODE_SELECTION);
}

// The second player's Cancel on the truck step leaves alone; the first player's takes both back to the
// track choice.
TEST_F(MenuPlayerSlotTest, CancelOnTheTruckStepLeavesTheScreen)
{
    OpenTruckScreen(true);
    PressOnPad({s_iCancel}, 1);
    EXPECT_FALSE(g_pGwMain->HasSecondPlayer());
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_TRUCK_SELECTION);
    EXPECT_EQ(g_pGwRaceManager->GetLocalPlayerCount(), 1);
    EXPECT_EQ(g_pGwMain->GetOpponentCount(0), 9);
    EXPECT_EQ(g_pGwMain->GetLapCount(4), 9);
    PressOnPad({s_iCancel});
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_CIRCUIT_SELECTION);
    EXPECT_EQ(g_pGwMain->GetSubState(), 1) << "back on the track step";
}
