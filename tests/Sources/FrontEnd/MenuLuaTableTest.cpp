#include "Sources/FrontEnd/MenuLuaTable.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Sources/FrontEnd/GwMain.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// Calls every function of the table "Menu" in its order with arguments of its kinds; Results holds, per
// call, the name and what it answered ("nothing", or the kind and value; a wide string as "wide:<UTF-8>").
constexpr const char* s_szCallEveryFunction = R"(
local W = WideString.FromUtf8
local aCalls = {
  { "SetMainMenu" }, { "StartCredits" }, { "StopCredits" }, { "ShowStatistics" }, { "ShowHowToPlay" },
  { "HideHowToPlay" }, { "SetTitle", W("Options"), WideString.FromKey("GUI_BACK") },
  { "GetString16FromInput", 3 }, { "GetButtonNameFromInput", 3 }, { "GetBindingKey", 3 }, { "SetBindingKey" },
  { "ApplyBinding" }, { "CancelBindingChanges" }, { "ResetBinding" }, { "StartCaptureBinding", 2 },
  { "GetInput", "Validate" }, { "SetEnableToChangeController", true }, { "IsSplitScreen" },
  { "InitVideoOptions" }, { "ValidateVideoOptions" }, { "GetResolutionName" }, { "IncrementResolutionIndex" },
  { "DecrementResolutionIndex" }, { "GetFullScreenState" }, { "ChangeFullScreenState" }, { "GetSQualityState" },
  { "IncrementSQualityIndex" }, { "DecrementSQualityIndex" }, { "GetSSAOState" }, { "ChangeSSAOState" },
}
local function Answer(...)
  if select("#", ...) == 0 then
    return "nothing"
  end
  local xValue = ...
  if type(xValue) == "userdata" then
    return "wide:" .. tostring(xValue)
  end
  return type(xValue) .. ":" .. tostring(xValue)
end
Results = {}
for _, aCall in ipairs(aCalls) do
  Results[#Results + 1] = aCall[1] .. " " .. Answer(Menu[aCall[1]](unpack(aCall, 2)))
end
)";

class MenuLuaTableTest : public MenuLevelFixture
{
protected:
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        m_pEngine->m_bTitlePassed = true;
        LoadMenuLevel();
    }

    // The error of a Lua text that must fail; "(ran)" when it did not.
    static std::string Failure(const char* szText)
    {
        Core::LuaScript& oScript = *Core::LuaScript::GetInstance();
        return oScript.DoString(szText) != 0 ? oScript.GetLastError() : "(ran)";
    }

    static std::vector<std::string> Results()
    {
        lua_State* pState = Core::LuaScript::GetInstance()->GetState();
        std::vector<std::string> vResults;
        lua_getglobal(pState, "Results");
        for (int i = 1; lua_istable(pState, -1) && i <= static_cast<int>(lua_objlen(pState, -1)); ++i)
        {
            lua_rawgeti(pState, -1, i);
            vResults.emplace_back(lua_tostring(pState, -1));
            lua_pop(pState, 1);
        }
        lua_pop(pState, 1);
        return vResults;
    }

    static std::u16string Title() { return g_pGwMain->GetTitlePage().GetTitle().GetLabel()->GetText(); }
};

} // namespace

// Every function answers with its kind; the credits, still to come, do nothing. Key code 3 is the digit 2;
// action 3 holds the right arrow (205).
TEST_F(MenuLuaTableTest, EveryFunctionAnswersWithItsKind)
{
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString(s_szCallEveryFunction), 0)
        << Core::LuaScript::GetInstance()->GetLastError();
    const std::vector<std::string> vExpected = {
        "SetMainMenu nothing",
        "StartCredits nothing",
        "StopCredits nothing",
        "ShowStatistics nothing",
        "ShowHowToPlay nothing",
        "HideHowToPlay nothing",
        "SetTitle nothing",
        "GetString16FromInput wide:2",
        "GetButtonNameFromInput wide:[2]",
        "GetBindingKey number:205",
        "SetBindingKey boolean:false",
        "ApplyBinding nothing",
        "CancelBindingChanges nothing",
        "ResetBinding nothing",
        "StartCaptureBinding nothing",
        "GetInput boolean:false",
        "SetEnableToChangeController nothing",
        "IsSplitScreen boolean:false",
        "InitVideoOptions nothing",
        "ValidateVideoOptions number:0",
        "GetResolutionName wide:1280x720 60 Hz",
        "IncrementResolutionIndex nothing",
        "DecrementResolutionIndex nothing",
        "GetFullScreenState wide:No",
        "ChangeFullScreenState nothing",
        "GetSQualityState wide:Medium",
        "IncrementSQualityIndex nothing",
        "DecrementSQualityIndex nothing",
        "GetSSAOState wide:Yes",
        "ChangeSSAOState nothing",
    };
    EXPECT_EQ(Results(), vExpected);
    EXPECT_EQ(static_cast<int>(vExpected.size()), MenuLuaTable::s_iFunctionCount);
    EXPECT_EQ(Title(), u"Options");
    EXPECT_EQ(g_pGwMain->GetTitlePage().GetSubtitle().GetLabel()->GetText(), u"Back");
    // The credits' state lasts until the menus open another screen: StopCredits only stops the scroll.
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_CREDITS);
}

// An argument of another kind raises the Lua argument error with the kind found, and nothing is called.
TEST_F(MenuLuaTableTest, AnArgumentOfAnotherKindIsALuaErrorAndCallsNothing)
{
    const std::u16string sTitle = Title();
    struct Case
    {
        const char* szText;
        const char* szError;
    };
    for (const Case& oCase :
         {Case{"Menu.SetTitle('Options', 'Back')", "bad argument #1 to 'SetTitle' (string)"},
          Case{"Menu.SetTitle(WideString.FromUtf8('Options'), 'Back')",
               "bad argument #2 to 'SetTitle' (string)"},
          Case{"Menu.SetTitle()", "bad argument #1 to 'SetTitle' (no value)"},
          Case{"Menu.GetInput(3)", "bad argument #1 to 'GetInput' (number)"},
          Case{"Menu.StartCaptureBinding('x')", "bad argument #1 to 'StartCaptureBinding' (string)"},
          Case{"Menu.SetEnableToChangeController(1)",
               "bad argument #1 to 'SetEnableToChangeController' (number)"}})
    {
        EXPECT_NE(Failure(oCase.szText).find(oCase.szError), std::string::npos)
            << oCase.szText << ": " << Failure(oCase.szText);
    }
    EXPECT_EQ(Title(), sTitle);
    EXPECT_EQ(Failure("Menu.SetMainMenu(1, 'ignored', {})"), "(ran)")
        << "a function without arguments ignores them";
}

// Once the menu level is gone its functions raise a Lua error naming themselves; nothing is called.
TEST_F(MenuLuaTableTest, AfterTheMenuLevelACallIsALuaErrorNamingTheFunction)
{
    m_pEngine->UnloadLevel();
    ASSERT_EQ(g_pGwMain, nullptr);
    EXPECT_NE(Failure("Menu.ShowHowToPlay()").find("Menu.ShowHowToPlay: the menu level is gone"),
              std::string::npos)
        << Failure("Menu.ShowHowToPlay()");
    EXPECT_NE(Failure("Menu.SetTitle(WideString.FromUtf8('a'), WideString.FromUtf8('b'))")
                  .find("Menu.SetTitle: the menu level is gone"),
              std::string::npos);
    EXPECT_EQ(Failure("Menu.Depop()"), "(ran)") << "the scripts' own functions stay";
}
