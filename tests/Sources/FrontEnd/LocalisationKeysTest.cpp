/*
 * Pins down the order and contents of the localisation key table, whose index is the text id. The
 * first two tests look at the table alone: sampled positions, then a walk over the whole of it up
 * to its empty end name. The fixture tests then go through the locale manager with sample English
 * texts loaded, once from id to text and once from each key in the language file back to an id.
 */
#include "Sources/FrontEnd/LocalisationKeys.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LocaleManager.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

using Corvane::Core::FileSystemController;
using Corvane::Core::LocaleManager;
using Corvane::Core::StringId;

// A key added or dropped in the middle of the table shifts all the later ones, so the first sample
// that fails brackets the place of the change.
TEST(LocalisationKeysTest, KeysSitAtTheirTextIds)
{
    struct Case
    {
        std::size_t uId;
        const char* szKey;
    };
    // Block edges, the odd spellings, and the places where the three platform blocks fall out of step.
    const Case aCases[] = {
        {0, "EMPTY"},
        {1, "GAME_NAME"},
        {2, "FIRSTSCREEN_360"},
        {23, "USER_SHOW_GAMERCARD_360_OLD"},
        {74, "ONLINE_INVITE_LIVE_PARTY_360"},
        {77, "QUIT_GAME_PROMPT_360"},
        {78, "FIRSTSCREEN_PS3"},
        {99, "USER_SHOW_GAMERCARD_PS3_OLD"},
        {150, "ONLIVE_INVITE_LIVE_PARTY_PS3"},
        {153, "QUIT_GAME_PROMPT_PS3"},
        {154, "FIRSTSCREEN_PC"},
        {157, "SAVING_PC"},
        {158, "AUTOSAVE_PC"},
        {159, "LOADING_IN_PROGRESS_PC"},
        {174, "USER_SHOW_GAMERCARD_PC"},
        {175, "ACHIEVEMENT_PC"},
        {225, "ONLIVE_INVITE_LIVE_PARTY_PC"},
        {228, "STORE_GOTO_PC"},
        {229, "STORE_IMPOSSIBLE_ACTION_PC"},
        {230, "QUIT_GAME_PROMPT_PC"},
        {231, "GUI_VALIDATE"},
        {233, "GUI_BACK"},
        {240, "GUI_ON"},
        {241, "GUI_OFF"},
        {279, "STD_PLAYER_1_SHORT"},
        {280, "STD_PLAYER_2_SHORT"},
        {291, "MSGBOX_TITLE_INSUFFISANT_PRIVILEGES"},
        {298, "MSGBOX_TITLE_LEADERBOARS_PC"},
        {301, "MSGBOX_TITLE_RESTART"},
        {305, "MSGBOX_PROMPT_RESTART"},
        {340, "MENU_ONLINE_INVITE_360"},
        {345, "MENU_ONLINE_QUICKMATCH_PC"},
        {402, "INFO_MESSAGE_TRUCK_BUY"},
        {403, "MENU_UPGRADES_ENGINE"},
        {404, "DESC_UPGRADES_ENGINE"},
        {573, "MENU_BODYWORK_SUNSHIELD"},
        {574, "DESC_BODYWORK_SUNSHIELD"},
        {586, "TRUCK_6_FULLNAME"},
        {639, "INFO_POS_10"},
        {664, "CIRCUIT_SPRINT_01_NAME"},
        {676, "CIRCUIT_STOCK_01_NAME"},
        {746, "RACER_NAT_18"},
        {761, "MENU_STATS_GAME_TIME"},
        {777, "MENU_STATS_ONLINE_WIN"},
        {791, "ACHIEVEMENTS_TITLE_00"},
        {792, "ACHIEVEMENTS_DESC_00"},
        {891, "ACHIEVEMENTS_TITLE_50"},
        {892, "ACHIEVEMENTS_DESC_50"},
        {907, "PC_ONLINE_CREATION_ERROR_DOESNT_EXIST"},
        {917, "TOUCH_0"},
        {918, "Q"},
        {943, "M"},
        {958, "F15"},
        {989, "SUBTRACT"},
        {997, "NUMPAD0"},
        {1036, "KEY_DELETE"},
        {1052, "MOUSE_LEFT"},
        {1055, "MOUSE_BUTTON_4"},
        {1067, "MOUSE_BUTTON_16"},
    };
    // The pointer carries no length, so an id above must not exceed s_uLocalisationKeyCount, the
    // index of the end name.
    const StringId* pTable = GetLocalisationKeyTable();
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(pTable[oCase.uId].GetString(), oCase.szKey) << "text id " << oCase.uId;
    }
}

// The locale manager takes the table without a count: it must end right after the last key, and no key may
// appear twice or the later one would never be found.
TEST(LocalisationKeysTest, TheTableHoldsDistinctKeysAndEndsWithTheEmptyName)
{
    const StringId* pTable = GetLocalisationKeyTable();
    std::set<std::string> oSeen;
    std::size_t uCount = 0;
    // Only an empty name stops the walk. The key at id 0 is the word "EMPTY", which is not an
    // empty name, so the walk goes past it.
    for (; !pTable[uCount].IsEmpty(); ++uCount)
    {
        const std::string& sKey = pTable[uCount].GetString();
        EXPECT_TRUE(oSeen.insert(sKey).second) << "twice: " << sKey;
        // The result is npos when every character is allowed; "GUI BACK" would give 3. A space or
        // "=" inside a key would also break the key parsing in the language file test below.
        EXPECT_EQ(sKey.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string::npos) << sKey;
    }
    // An empty name in the middle would end the walk early and leave uCount too small.
    EXPECT_EQ(uCount, s_uLocalisationKeyCount);
    EXPECT_EQ(pTable[s_uLocalisationKeyCount], StringId::s_empty);
    // A second call must give the same address, not a newly built table.
    EXPECT_EQ(GetLocalisationKeyTable(), pTable);
}

class SampleLocalisationTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleData();
        LoadEnglishTexts();
    }

    // Read directly by the last test, so that its keys do not come from the locale manager it
    // checks.
    static constexpr const char* s_szFile = "Data:/LOCALISATION/LOCALISATION_ENGLISH.CLOC";
};

TEST_F(SampleLocalisationTest, TextsByIdComeFromTheLanguageFile)
{
    struct Case
    {
        int iId;
        const char16_t* szText;
    };
    // Id 241, for example, is GUI_OFF in the table, and the language file gives that key the text
    // "Off".
    const Case aCases[] = {
        {1, u"Gritway"}, {158, u"Autosave"}, {241, u"Off"}, {279, u"P1"}, {280, u"P2"}, {777, u"Online wins"},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_TRUE(LocaleManager::GetInstance().GetString16(oCase.iId) == oCase.szText)
            << "text id " << oCase.iId;
    }
}

// A key the table does not know can never be shown: every key of the sample file must be in the table.
TEST_F(SampleLocalisationTest, EveryKeyOfTheLanguageFileIsInTheTable)
{
    std::string sBytes;
    ASSERT_TRUE(FileSystemController::GetInstance().ReadFile(s_szFile, sBytes));
    std::istringstream oLines(sBytes);
    int iKeys = 0;
    for (std::string sLine; std::getline(oLines, sLine);)
    {
        // The empty check must come first, as front() on an empty string is undefined.
        if (sLine.empty() || sLine.front() == '#')
        {
            continue;
        }
        // A line "GUI_BACK = Back" is cut at index 8, leaving "GUI_BACK"; with neither separator
        // the whole line is the key.
        const std::string sKey = sLine.substr(0, sLine.find_first_of(" ="));
        EXPECT_GE(LocaleManager::GetInstance().GetLocaId(StringId(sKey)), 0) << sKey;
        ++iKeys;
    }
    // Without this, a file holding no keys would pass.
    EXPECT_GT(iKeys, 0);
}
