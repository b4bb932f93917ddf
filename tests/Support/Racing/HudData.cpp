/*
 * Prepares the data that HUD tests need: the sample's interface folders copied into a temporary
 * data folder, the English texts loaded for a fixed list of keys, and movies turned into
 * renderers. CopyInto comes first, since LoadTexts reads the localisation file through DATA:, and
 * LoadTexts comes before looking up texts. Forget takes the key list away again, because the
 * locale manager is a singleton that outlives the test.
 */
#include "tests/Support/Racing/HudData.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/StringId.h"
#include "tests/Support/TempFolder.h"

#include <vector>

using namespace Corvane;

namespace
{

// LoadTexts walks the whole array and adds the end marker itself, so a new key needs only a new
// entry here.
const char* const s_aszKeys[] = {"EMPTY",
                                 "GUI_START_RACE",
                                 "STD_PLAYER_1_SHORT",
                                 "STD_PLAYER_2_SHORT",
                                 "INGAME_INFO_TEAM",
                                 "INGAME_INFO_SPEED_FR",
                                 "MENU_LOBBY_TRUCK",
                                 "INFO_ENDRACE_RESULTS",
                                 "CIRCUIT_STOCK_01_NAME",
                                 "CIRCUIT_SPRINT_01_NAME",
                                 "TRACKS_NAME_TYPE_1",
                                 "TRACKS_NAME_TYPE_2",
                                 "INGAME_INFO_MSG_REVERSE",
                                 "MENU_LOBBY_TITLE",
                                 "MENU_LOBBY_READY",
                                 "MENU_LOBBY_CONNECTION",
                                 "MENU_LOBBY_DISCONNECTED",
                                 "INGAME_INFO_MSG_LAP_CHANGED",
                                 "INGAME_INFO_MSG_LAP_FINAL",
                                 "INGAME_INFO_MSG_CRASH",
                                 "INGAME_INFO_MSG_NEW_RECORD",
                                 "INGAME_INFO_MSG_CAREFUL",
                                 "INGAME_INFO_MSG_TRUCK_FRONT",
                                 "INGAME_INFO_MSG_TRUCK_BEHIND",
                                 "INGAME_INFO_MSG_ELIMINATED",
                                 "ONLINE_INFO_SERVICE_PLAYER_DISCONNECT_PC",
                                 "INGAME_INFO_LAP",
                                 "INFO_ENDRACE_TOTAL",
                                 "INFO_RACE_BESTTIME",
                                 "INFO_ENDRACE_BEST",
                                 "GUI_CONTINUE",
                                 "GUI_RESTART",
                                 "INFO_GARAGE_POINTS",
                                 "MENU_CONFIG_ACCELERATE",
                                 "MENU_CONFIG_BRAKE",
                                 "MENU_CONFIG_HANDBRAKE",
                                 "MENU_CONFIG_BOOST",
                                 "LOADINGTIP_7",
                                 "LOADINGTIP_8",
                                 "LOADINGTIP_12",
                                 "LOADINGTIP_13"};

} // namespace

namespace HudData
{

void CopyInto(const Core::Testing::TempFolder& oData, const std::filesystem::path& oSampleData)
{
    // Of the textures only the GUI subfolder is copied, not the whole Textures tree.
    for (const char* szFolder : {"GUI", "FONTS", "SOUNDS", "LOCALISATION", "Textures/GUI"})
    {
        oData.CopyFolder(oSampleData, szFolder);
    }
}

void LoadTexts()
{
    std::vector<Core::StringId> vKeys;
    for (const char* szKey : s_aszKeys)
    {
        vKeys.emplace_back(szKey);
    }
    // SetStringIds gets a bare pointer without a count, so a default-made id closes the list.
    // Without it the reader would run past the last key.
    vKeys.emplace_back();
    Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    // The keys are handed over before the load, so the manager knows them when the file is read.
    oTexts.SetStringIds(vKeys.data());
    oTexts.LoadText("DATA:/LOCALISATION/LOCALISATION_ENGLISH.CLOC", "ENGLISH", true);
}

void Forget()
{
    // A list holding nothing but the end marker, which leaves the manager with no keys.
    const Core::StringId oEnd;
    Core::LocaleManager::GetInstance().SetStringIds(&oEnd);
}

int TextId(const char* szKey)
{
    return HudNodes::GetTextId(szKey);
}

Core::StrongPtr<Graphics::FlashRenderer> LoadRenderer(const char* szMovie)
{
    Graphics::HudNodeDesc oDesc;
    Core::StrongPtr<Graphics::FlashRenderer> pRenderer;
    // LoadMovie returns 0 on success and fills oDesc, which CreateRenderer then builds from. On
    // failure the pointer stays null, so a test should check it before use.
    if (HudNodes::LoadMovie(szMovie, oDesc) == 0)
    {
        HudNodes::CreateRenderer(oDesc, pRenderer);
    }
    return pRenderer;
}

} // namespace HudData
