/*
 * Builds the ordered list of localisation keys as text, turns each text into a StringId and serves
 * the result as one static table. BuildKeyTexts calls the Add functions in a fixed order and each
 * of them appends to the same list, so a key's text id is simply the number of keys appended
 * before it. The literal lists, numbered ranges and platform suffixes are shorthand for one long
 * sequence, in which order matters as much as spelling. BuildKeyTable then checks the total,
 * converts the texts and adds the terminator. GetLocalisationKeyTable starts this work on its
 * first call and returns the same pointer afterwards.
 */
#include "Sources/FrontEnd/LocalisationKeys.h"

#include "Corvane/Core/DataCheck.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using Corvane::Core::StringId;

namespace
{

using KeyList = std::vector<std::string>;

// The platform texts of one console, without their platform suffix. The suffix goes at the '@' where there
// is one, else at the end.
constexpr const char* s_aPlatformStems[] = {
    "FIRSTSCREEN",
    "SAVE",
    "SAVE_IN_PROGRESS",
    "SAVING",
    "AUTOSAVE",
    "LOADING_IN_PROGRESS",
    "AUTOSAVE_NOTICE",
    "LOAD_CORRUPTED",
    "LOAD_UNAUTHORIZED",
    "LOAD_GENERIC_ERROR",
    "SAVING_ERROR_1",
    "SAVING_ERROR_2",
    "SAVING_ERROR_3",
    "SAVING_ERROR_4",
    "SAVING_ERROR_5",
    "LOAD_DIFFVERSION",
    "SAVE_ALREADY_PRESENT",
    "SIGNIN_MSG_PROFILE_CHANGED",
    "CTRLER_MSG_NO_PAD",
    "USER_USERNAME",
    "USER_SHOW_GAMERCARD",
    "USER_SHOW_GAMERCARD@_OLD",
    "ACHIEVEMENT",
    "ACHIEVEMENTS",
    "LEADERBOARD",
    "LEADERBOARDS",
    "LEADERBOARD_TITLE_GENERAL",
    "LEADERBOARD_TITLE_TOP",
    "LEADERBOARD_TITLE_FRIENDS",
    "LEADERBOARD_DATA_RANK",
    "LEADERBOARD_DATA_SCORE",
    "LEADERBOARD_PLAYER_COUNT",
    "LEADERBOARD_INFO_NO_FRIENDS",
    "LEADERBOARD_INFO_NO_SAVE",
    "LEADERBOARD_INFO_NO_SCORE",
    "LEADERBOARD_GUI_NEXT",
    "LEADERBOARD_GUI_PREV",
    "LEADERBOARD_ERROR_ACCESS",
    "LEADERBOARD_ERROR_SEND",
    "LEADERBOARD_ERROR_NETWORK",
    "PARENTAL_CONTROL_LEADERBOARD",
    "PARENTAL_CONTROL_NETWORK",
    "PARENTAL_CONTROL_CHAT",
    "ONLINE_CONNECTION_SERVICE",
    "ONLINE_CREATE_GAME",
    "ONLINE_FIND_GAME",
    "ONLINE_CONNECT_GAME",
    "ONLINE_DISCONNECT_GAME",
    "ONLINE_WAITING_PLAYERS",
    "ONLINE_ERROR_CONNECTION_SERVICE",
    "ONLINE_ERROR_CREATE_GAME",
    "ONLINE_ERROR_FIND_GAME",
    "ONLINE_ERROR_CONNECT_GAME",
    "ONLINE_ERROR_GAME_FULL",
    "ONLINE_ERROR_GAME_NO_LONGER",
    "ONLINE_ERROR_NOT_CONNECTED",
    "ONLINE_ERROR_NO_PRIVILEGE",
    "ONLINE_INFO_CREATE_GAME",
    "ONLINE_INFO_FULL_GAME_CREATE",
    "ONLINE_INFO_NO_MORE_PLAYERS",
    "ONLINE_INFO_KICKED",
    "ONLINE_INFO_DISCONNECT_SERVICE",
    "ONLINE_INFO_CONFIRM_LEAVE",
    "ONLINE_INFO_SERVICE_UNAVAILABLE",
    "ONLINE_INFO_SERVICE_PLAYER_DISCONNECT",
    "NETWORK_CONNECTION_LOST",
    "NETWORK_CHECK_CONNECTION",
    "NETWORK_ERROR_SEARCH",
    "NETWORK_SERVER_BUSY",
    "NETWORK_SERVER_MAINTENANCE",
    "NETWORK_SERVER_UNAVAILABLE",
    "ONLINE_INVITE_FRIEND",
    "ONLINE_INVITE_LIVE_PARTY",
    "ONLINE_INVITE_MESSAGE_TITLE",
    "ONLINE_INVITE_MESSAGE_BODY",
    "QUIT_GAME_PROMPT",
};

// The upgrade items: each has a "MENU_" name and a "DESC_" description.
constexpr const char* s_aUpgradeItems[] = {
    "UPGRADES_ENGINE",
    "UPGRADES_MECHA",
    "UPGRADES_SUSPENSION",
    "UPGRADES_BODYWORK",
    "UPGRADES_APPEARANCE",
    "ENGINE_ENGINE",
    "ENGINE_SUB_ENGINE_1",
    "ENGINE_SUB_ENGINE_2",
    "ENGINE_SUB_ENGINE_3",
    "ENGINE_SUB_ENGINE_4",
    "ENGINE_SUB_ENGINE_5",
    "ENGINE_AIR_FILTER",
    "ENGINE_SUB_AIR_FILTER_1",
    "ENGINE_SUB_AIR_FILTER_2",
    "ENGINE_TURBO",
    "ENGINE_INJECTOR",
    "ENGINE_SUB_INJECTOR_1",
    "ENGINE_SUB_INJECTOR_2",
    "ENGINE_EXHAUST",
    "ENGINE_SUB_EXHAUST_1",
    "ENGINE_SUB_EXHAUST_2",
    "ENGINE_RADIATOR",
    "ENGINE_SUB_RADIATOR_1",
    "ENGINE_SUB_RADIATOR_2",
    "MECHA_BRAKE",
    "MECHA_SUB_BRAKE_1",
    "MECHA_SUB_BRAKE_2",
    "MECHA_SUB_BRAKE_3",
    "MECHA_LOCK",
    "MECHA_COOLING",
    "MECHA_ESP",
    "MECHA_TRANSMISSION",
    "MECHA_SUB_TRANSMISSION_1",
    "MECHA_SUB_TRANSMISSION_2",
    "MECHA_SUB_TRANSMISSION_3",
    "MECHA_GEARBOX",
    "MECHA_SUB_GEARBOX_1",
    "MECHA_SUB_GEARBOX_2",
    "MECHA_SUB_GEARBOX_3",
    "MECHA_BAR",
    "MECHA_INTAKES",
    "MECHA_AXLE",
    "MECHA_SUB_AXLE_1",
    "MECHA_SUB_AXLE_2",
    "SUSPENSION_ABSORBER",
    "SUSPENSION_SUB_ABSORBER_1",
    "SUSPENSION_SUB_ABSORBER_2",
    "SUSPENSION_SUB_ABSORBER_3",
    "SUSPENSION_SUB_ABSORBER_4",
    "SUSPENSION_SUB_ABSORBER_5",
    "SUSPENSION_SPRING",
    "SUSPENSION_SUB_SPRING_1",
    "SUSPENSION_SUB_SPRING_2",
    "SUSPENSION_SUB_SPRING_3",
    "SUSPENSION_SUB_SPRING_4",
    "SUSPENSION_SUB_SPRING_5",
    "SUSPENSION_AXLE",
    "SUSPENSION_SUB_AXLE_1",
    "SUSPENSION_SUB_AXLE_2",
    "SUSPENSION_SUB_AXLE_3",
    "SUSPENSION_SUB_AXLE_4",
    "SUSPENSION_SUB_AXLE_5",
    "SUSPENSION_TYRE",
    "SUSPENSION_SUB_TYRE_1",
    "SUSPENSION_SUB_TYRE_2",
    "SUSPENSION_SUB_TYRE_3",
    "SUSPENSION_SUB_TYRE_4",
    "SUSPENSION_SUB_TYRE_5",
    "BODYWORK_MUDGUARD_FRONT",
    "BODYWORK_SUB_MUDGUARD_FRONT_1",
    "BODYWORK_SUB_MUDGUARD_FRONT_2",
    "BODYWORK_MUDGUARD_REAR",
    "BODYWORK_SUB_MUDGUARD_REAR_1",
    "BODYWORK_SUB_MUDGUARD_REAR_2",
    "BODYWORK_ROCKER",
    "BODYWORK_SUB_ROCKER_1",
    "BODYWORK_SUB_ROCKER_2",
    "BODYWORK_BUMPER_FRONT",
    "BODYWORK_SUB_BUMPER_FRONT_1",
    "BODYWORK_SUB_BUMPER_FRONT_2",
    "BODYWORK_BUMPER_REAR",
    "BODYWORK_SUB_BUMPER_REAR_1",
    "BODYWORK_SUB_BUMPER_REAR_2",
    "BODYWORK_SIDETABLES",
    "BODYWORK_SPOILER",
    "BODYWORK_SUNSHIELD",
};

// Appends the keys in the order written, making a std::string from each literal. A key inserted in
// the middle of a list moves every later key up by one id, and s_uLocalisationKeyCount has to grow
// with it.
void AddKeys(KeyList& vKeys, std::initializer_list<const char*> oKeys)
{
    vKeys.insert(vKeys.end(), oKeys.begin(), oKeys.end());
}

// The run of '#' in the pattern becomes each number from iFirst to iLast, padded with zeros to the run's
// length: ("INFO_POS_#", 1, 10) and ("CIRCUIT_SPRINT_##_NAME", 1, 6).
std::string NumberKey(std::string_view sPattern, int iNumber)
{
    // The pattern must hold a '#', as those passed in this file do. Without one uStart would be
    // npos and the width below would wrap round to the pattern's length plus one. Only the first
    // run of '#' is replaced.
    const std::size_t uStart = sPattern.find('#');
    // A run that ends the pattern has no character after it, so the search gives npos and std::min
    // brings it back to the pattern's length. "INFO_POS_#" gives start 9, end 10, width 1;
    // "CIRCUIT_SPRINT_##_NAME" gives start 15, end 17, width 2.
    const std::size_t uEnd = std::min(sPattern.find_first_not_of('#', uStart), sPattern.size());
    const std::size_t uWidth = uEnd - uStart;
    std::string sNumber = std::to_string(iNumber);
    // Pads only when the number is shorter than the run: 1 in a run of two becomes "01", while 10
    // in a run of one stays "10" and gives "INFO_POS_10". The test also keeps the unsigned
    // subtraction from wrapping when the number is the longer one.
    if (sNumber.size() < uWidth)
    {
        sNumber.insert(0, uWidth - sNumber.size(), '0');
    }
    return std::string(sPattern.substr(0, uStart)) + sNumber + std::string(sPattern.substr(uEnd));
}

// Both ends are included, so a range adds iLast - iFirst + 1 keys, and none when iFirst is above
// iLast. Changing a bound therefore changes the total and the ids of all the keys after the range.
void AddRange(KeyList& vKeys, std::string_view sPattern, int iFirst, int iLast)
{
    for (int iNumber = iFirst; iNumber <= iLast; ++iNumber)
    {
        vKeys.push_back(NumberKey(sPattern, iNumber));
    }
}

// Joins stem and suffix, dropping the '@' marker itself: "SAVE" with "_PS3" gives "SAVE_PS3", and
// "USER_SHOW_GAMERCARD@_OLD" with "_360" gives "USER_SHOW_GAMERCARD_360_OLD". Only the first '@'
// counts as a marker.
std::string PlatformKey(std::string_view sStem, std::string_view sSuffix)
{
    const std::size_t uMarker = sStem.find('@');
    if (uMarker == std::string_view::npos)
    {
        return std::string(sStem) + std::string(sSuffix);
    }
    return std::string(sStem.substr(0, uMarker)) + std::string(sSuffix) +
           std::string(sStem.substr(uMarker + 1));
}

// One platform's block. Only the first console has the old gamer-card text; the other platforms spell the
// party invitation "ONLIVE"; the PC adds its two store texts before the quit prompt.
void AddPlatformBlock(KeyList& vKeys, std::string_view sSuffix)
{
    // The suffix alone selects the platform's exceptions, so it must match these spellings
    // exactly, underscore included. Any other suffix would be handled as the second console's is.
    const bool bFirstConsole = sSuffix == "_360";
    const bool bPc = sSuffix == "_PC";
    for (std::string_view sStem : s_aPlatformStems)
    {
        // The skip applies to "_PC" alone, so the "_360" and "_PS3" blocks take all 76 stems. The
        // PC block drops this one and gains two store texts, which makes 77 keys. The three blocks
        // together add 229.
        if (bPc && sStem == "USER_SHOW_GAMERCARD@_OLD")
        {
            continue;
        }
        // The store texts carry their suffix already, so they go in directly, without PlatformKey.
        // There is no continue here: the quit prompt itself still follows them, as
        // "QUIT_GAME_PROMPT_PC".
        if (bPc && sStem == "QUIT_GAME_PROMPT")
        {
            AddKeys(vKeys, {"STORE_GOTO_PC", "STORE_IMPOSSIBLE_ACTION_PC"});
        }
        // The loop variable is a copy, so giving it another literal leaves the stem array as it
        // was for the next block. The suffix is still added below, giving for example
        // "ONLIVE_INVITE_LIVE_PARTY_PS3".
        if (!bFirstConsole && sStem == "ONLINE_INVITE_LIVE_PARTY")
        {
            sStem = "ONLIVE_INVITE_LIVE_PARTY";
        }
        vKeys.push_back(PlatformKey(sStem, sSuffix));
    }
}

// Adds 80 keys, ids 231 to 310: 50 button and player texts, then 30 message box titles and
// prompts.
void AddInterfaceKeys(KeyList& vKeys)
{
    AddKeys(vKeys, {"GUI_VALIDATE",
                    "GUI_CONTINUE",
                    "GUI_BACK",
                    "GUI_SKIP",
                    "GUI_NEXT",
                    "GUI_PREVIOUS",
                    "GUI_YES",
                    "GUI_NO",
                    "GUI_OK",
                    "GUI_ON",
                    "GUI_OFF",
                    "GUI_CANCEL",
                    "GUI_QUIT",
                    "GUI_RETRY",
                    "GUI_RESTART",
                    "GUI_RESUME",
                    "GUI_GIVE_UP",
                    "GUI_SELECT",
                    "GUI_PERSONALIZE",
                    "GUI_MAIN_MENU",
                    "GUI_BACK_MAIN_MENU",
                    "GUI_BACK_MENU",
                    "GUI_READY",
                    "GUI_UNREADY",
                    "GUI_BUY",
                    "GUI_UPGRADE",
                    "GUI_START_RACE",
                    "GUI_INFORMATIONS",
                    "GUI_RESET",
                    "GUI_RESTART_LEVEL",
                    "GUI_PERSONALIZE_RACE",
                    "GUI_LEAVE",
                    "GUI_FILTER",
                    "GUI_PAGE_UP",
                    "GUI_PAGE_DOWN",
                    "GUI_SIGNIN",
                    "GUI_ABANDON",
                    "GUI_CHANGE_TRUCK",
                    "GUI_INSTALL",
                    "GUI_UNINSTALL",
                    "GUI_CHANGE_TYPE",
                    "GUI_OPTION_HIGH",
                    "GUI_OPTION_MEDIUM",
                    "GUI_OPTION_LOW",
                    "STD_PLAYER",
                    "STD_PLAYERS",
                    "STD_PLAYER_1",
                    "STD_PLAYER_2",
                    "STD_PLAYER_1_SHORT",
                    "STD_PLAYER_2_SHORT"});
    // The platform variants stand here in the order PS3, 360, PC, unlike the platform blocks,
    // which start with "_360". They are therefore written out one by one. The spellings have to
    // stay letter for letter as they are, because the StringId is made from the text.
    AddKeys(vKeys, {"MSGBOX_TITLE_SAVING",
                    "MSGBOX_TITLE_LOADING",
                    "MSGBOX_TITLE_WAITING",
                    "MSGBOX_TITLE_ERROR",
                    "MSGBOX_TITLE_NETWORK_ERROR",
                    "MSGBOX_TITLE_NETWORK_SIGNIN",
                    "MSGBOX_TITLE_NETWORK_LOST",
                    "MSGBOX_TITLE_NETWORK_NOGAME",
                    "MSGBOX_TITLE_NETWORK_UNABLE_JOINING",
                    "MSGBOX_TITLE_OPERATION_NOT_ALLOWED",
                    "MSGBOX_TITLE_INSUFFISANT_PRIVILEGES",
                    "MSGBOX_TITLE_UNAVAILABLE_FEATURE",
                    "MSGBOX_TITLE_KICKED",
                    "MSGBOX_TITLE_END_GAME",
                    "MSGBOX_TITLE_PARENTAL_CONTROL",
                    "MSGBOX_TITLE_LEADERBOARS_PS3",
                    "MSGBOX_TITLE_LEADERBOARS_360",
                    "MSGBOX_TITLE_LEADERBOARS_PC",
                    "MSGBOX_TITLE_NO_PAD",
                    "MSGBOX_TITLE_QUIT",
                    "MSGBOX_TITLE_RESTART",
                    "MSGBOX_TITLE_LEAVE",
                    "MSGBOX_TITLE_LEAVE_ONLINE",
                    "MSGBOX_TITLE_CONFIRM",
                    "MSGBOX_PROMPT_RESTART",
                    "MSGBOX_PROMPT_LEAVE",
                    "MSGBOX_PROMPT_LEAVE_NOSAVE",
                    "MSGBOX_PROMPT_VIDEO_APPLY",
                    "MSGBOX_PROMPT_ERASE_DATA",
                    "MSGBOX_PROMPT_APPLY_PC"});
}

// Adds 92 keys, ids 311 to 402: a fixed list of 26, twelve online entries made by the loops, then
// a fixed list of 54.
void AddMenuKeys(KeyList& vKeys)
{
    AddKeys(vKeys, {"MENU_MAIN_SOLO",
                    "MENU_MAIN_VERSUS",
                    "MENU_MAIN_ONLINE",
                    "MENU_MAIN_LEADERBOARDS_PS3",
                    "MENU_MAIN_LEADERBOARDS_360",
                    "MENU_MAIN_LEADERBOARDS_PC",
                    "MENU_MAIN_DLC",
                    "MENU_MAIN_OPTIONS_EXTRA",
                    "MENU_MAIN_QUIT",
                    "SCREENTITLE_SOLO_FIRSTTRUCK",
                    "SCREENTITLE_SOLO_EVENT",
                    "SCREENTITLE_SOLO_UPGRADE",
                    "SCREENTITLE_SOLO_RACE",
                    "MENU_SOLO_GARAGE_TITLE",
                    "MENU_SOLO_GARAGE_START",
                    "MENU_SOLO_GARAGE_UPGRADE",
                    "MENU_SOLO_GARAGE_RESULTS",
                    "MENU_SOLO_GARAGE_CHANGE_TRUCK",
                    "MENU_SOLO_GARAGE_CHANGE_CS",
                    "MENU_SOLO_GARAGE_STATS",
                    "MENU_QCKR_SELECT_TRUCK_TITLE",
                    "MENU_QCKR_SELECT_TRACK_TITLE",
                    "MENU_QCKR_SELECT_ROUTE_TITLE",
                    "MENU_QCKR_SELECT_MODE",
                    "MENU_QCKR_JOIN",
                    "MENU_QCKR_QUIT"});
    // The suffix loop is the outer one, so the four entries of one platform stay together:
    // "MENU_ONLINE_INVITE_360" has id 340 and "MENU_ONLINE_QUICKMATCH_PS3" follows with 341.
    // Swapping the loops would still give twelve keys, so the count check would pass while most of
    // these ids named the wrong text.
    for (const char* szSuffix : {"_360", "_PS3", "_PC"})
    {
        for (const char* szStem : {"MENU_ONLINE_QUICKMATCH", "MENU_ONLINE_CREATE_PRIVATE",
                                   "MENU_ONLINE_CREATE_PUBLIC", "MENU_ONLINE_INVITE"})
        {
            vKeys.push_back(PlatformKey(szStem, szSuffix));
        }
    }
    AddKeys(vKeys, {"MENU_LOBBY_TITLE",
                    "MENU_LOBBY_SCORE",
                    "MENU_LOBBY_TRUCK",
                    "MENU_LOBBY_READY",
                    "MENU_LOBBY_CONNECTION",
                    "MENU_LOBBY_DISCONNECTED",
                    "MENU_OAE_HOWTO",
                    "MENU_OAE_ACHIEVEMENTS_360",
                    "MENU_OAE_STATS",
                    "MENU_OAE_SETTINGS",
                    "MENU_OAE_CREDITS",
                    "MENU_OPTIONS_AUDIO",
                    "MENU_OPTIONS_VIDEO",
                    "MENU_OPTIONS_COMMAND",
                    "MENU_OPTIONS_DATA",
                    "MENU_AUDIO_VOLUME",
                    "MENU_AUDIO_MUSIC",
                    "MENU_AUDIO_SFX",
                    "MENU_VIDEO_GAMMA",
                    "MENU_VIDEO_RESOLUTION",
                    "MENU_VIDEO_FULLSCREEN",
                    "MENU_VIDEO_SHADOW",
                    "MENU_VIDEO_SSAO",
                    "MENU_CONTROLS_PERIPHERICAL",
                    "MENU_CONTROLS_CONFIGURATION",
                    "MENU_CONTROLS_SENSITIVITY",
                    "MENU_CONTROLS_VIBRATION",
                    "MENU_CONTROLS_BINDING",
                    "MENU_CONTROLS_CONF_KEYBOARD",
                    "MENU_CONTROLS_CONF_GAMEPAD",
                    "MENU_CONFIG_TYPE_A",
                    "MENU_CONFIG_TYPE_B",
                    "MENU_CONFIG_ACCELERATE",
                    "MENU_CONFIG_BRAKE",
                    "MENU_CONFIG_HANDBRAKE",
                    "MENU_CONFIG_CHANGE_VIEW",
                    "MENU_CONFIG_LOOK_BEHIND",
                    "MENU_CONFIG_LOOK_HORN",
                    "MENU_CONFIG_BOOST",
                    "MENU_CONFIG_MOVE",
                    "MENU_CONFIG_LEFT",
                    "MENU_CONFIG_RIGHT",
                    "MENU_CONFIG_MENU",
                    "MENU_BINDING_DEFAULT",
                    "MENU_DATA_ERASE",
                    "MENU_DATA_STORAGE",
                    "MENU_PAUSE_TITLE",
                    "INFO_GARAGE_CREDITS",
                    "INFO_GARAGE_CREDITS_SHORT",
                    "INFO_GARAGE_POINTS",
                    "INFO_GARAGE_POINTS_SHORT",
                    "INFO_MESSAGE_GARAGE_BUY",
                    "INFO_MESSAGE_GARAGE_INSTALL",
                    "INFO_MESSAGE_TRUCK_BUY"});
}

// Adds 205 keys, ids 403 to 607: two for each of the 86 upgrade items, then the garage titles, the
// truck names and the specification labels.
void AddGarageKeys(KeyList& vKeys)
{
    // Name and description alternate, so item n of the array, counted from 0, has its name at 403
    // + 2n and its description right after it. "ENGINE_TURBO" is item 14, which puts
    // "MENU_ENGINE_TURBO" at 431 and "DESC_ENGINE_TURBO" at 432. An item added to the array moves
    // later ids by two.
    for (const char* szItem : s_aUpgradeItems)
    {
        vKeys.push_back(std::string("MENU_") + szItem);
        vKeys.push_back(std::string("DESC_") + szItem);
    }
    AddKeys(vKeys,
            {"TRUCK_SELECT_LIVERY", "TRUCK_SELECT_LIVERY_OWN", "TRUCK_GARAGE_APPEARANCE_TITLE",
             "TRUCK_GARAGE_PAINTJOB_TITLE", "EVENT_RESULTS_TITLE_GENERAL", "EVENT_RESULTS_TITLE_RACE"});
    // Here the keys are grouped by kind and not by truck: the six full names take ids 581 to 586,
    // the constructors 587 to 592 and the model names 593 to 598. The three texts of one truck
    // therefore lie six ids apart.
    AddRange(vKeys, "TRUCK_#_FULLNAME", 1, 6);
    AddRange(vKeys, "TRUCK_#_CONSTRUCTOR", 1, 6);
    AddRange(vKeys, "TRUCK_#_MODELNAME", 1, 6);
    AddKeys(vKeys, {"INFO_SPEC_SPEED", "INFO_SPEC_HANDLING", "INFO_SPEC_ACCELERATION", "INFO_SPEC_BRAKE",
                    "INFO_SPEC_RESISTANCE", "INFO_SPEC_WEIGHT", "INFO_SPEC_SUSPENSION",
                    "INFO_SPEC_TYPE_GROUND_1", "INFO_SPEC_TYPE_GROUND_2"});
}

// Adds 152 keys, ids 608 to 759, mixing fixed lists with numbered ranges. Most ranges use a single
// '#', so their numbers are not padded; the circuit names use "##" and are.
void AddRaceKeys(KeyList& vKeys)
{
    AddKeys(vKeys, {"INGAME_INFO_POSITION",
                    "INGAME_INFO_LAP",
                    "INGAME_INFO_TEAM",
                    "INGAME_INFO_SPEED_FR",
                    "INGAME_INFO_SPEED_EN",
                    "INGAME_INFO_BOOST",
                    "INGAME_INFO_ENGINE",
                    "INGAME_INFO_MSG_ARRIVED",
                    "INGAME_INFO_MSG_ARRIVED_FIRST",
                    "INGAME_INFO_MSG_ARRIVED_SECOND",
                    "INGAME_INFO_MSG_ARRIVED_THIRD",
                    "INGAME_INFO_MSG_ENGINE_DOWN",
                    "INGAME_INFO_MSG_CAREFUL",
                    "INGAME_INFO_MSG_GO",
                    "INGAME_INFO_MSG_REVERSE",
                    "INGAME_INFO_MSG_CRASH",
                    "INGAME_INFO_MSG_LAP_CHANGED",
                    "INGAME_INFO_MSG_LAP_FINAL",
                    "INGAME_INFO_MSG_NEW_RECORD",
                    "INGAME_INFO_MSG_TRUCK_FRONT",
                    "INGAME_INFO_MSG_TRUCK_BEHIND",
                    "INGAME_INFO_MSG_ELIMINATED"});
    AddRange(vKeys, "INFO_POS_#", 1, 10);
    AddKeys(vKeys,
            {"INFO_ENDRACE_TOTAL", "INFO_ENDRACE_BEST", "INFO_ENDRACE_RESULTS", "INFO_MESSAGE_CONGRATS",
             "INFO_MESSAGE_CREDITS_EARN_RACE", "INFO_MESSAGE_CREDITS_EARN_BEST",
             "INFO_MESSAGE_CREDITS_EARN_CHAMPIONSHIP", "INFO_MESSAGE_CREDITS_EARN_PLATINUM",
             "INFO_MESSAGE_NEW_EVENT_UNLOCK", "CHAMPIONSHIP_TRAINING"});
    AddRange(vKeys, "CHAMPIONSHIP_NAME_#", 1, 14);
    AddRange(vKeys, "CIRCUIT_SPRINT_##_NAME", 1, 6);
    AddRange(vKeys, "CIRCUIT_CROSS_##_NAME", 1, 6);
    // Written out because there is a single key of this kind. Its number already has the two
    // digits that the "##" ranges above produce, and its id is 676.
    AddKeys(vKeys, {"CIRCUIT_STOCK_01_NAME"});
    AddRange(vKeys, "TRACKS_NAME_TYPE_#", 1, 10);
    AddRange(vKeys, "RACES_TYPE_#", 1, 6);
    // Three runs of 18, one after the other, at ids 693, 711 and 729. The texts of one racer are
    // 18 ids apart: racer 5 has 697, 715 and 733. Changing the upper bound in just one of the
    // three calls would break that spacing.
    AddRange(vKeys, "RACER_NAME_#", 1, 18);
    AddRange(vKeys, "RACER_SHORT_NAME_#", 1, 18);
    AddRange(vKeys, "RACER_NAT_#", 1, 18);
    AddKeys(vKeys, {"INFO_DIFFICULTY_EASY", "INFO_DIFFICULTY_MEDIUM", "INFO_DIFFICULTY_HARD",
                    "INFO_DIFFICULTY_EXPERT", "INFO_RACE_DISTANCE", "INFO_RACE_METERS", "INFO_RACE_MILES",
                    "INFO_RACE_DIFFICULTY", "INFO_RACE_LAP", "INFO_RACE_BESTTIME", "INFO_RACE_OPPONENTS",
                    "INFO_RACE_TIME", "INFO_RACE_ROAD"});
}

// Adds 148 keys, ids 760 to 907: 18 statistics labels, 13 loading tips, 102 achievement texts and
// 15 presence and PC creation texts.
void AddStatisticsAndAchievementKeys(KeyList& vKeys)
{
    AddKeys(vKeys,
            {"MENU_STATS_TITLE_GAME", "MENU_STATS_GAME_TIME", "MENU_STATS_GAME_RACES",
             "MENU_STATS_GAME_DISTANCE", "MENU_STATS_GAME_DEATH", "MENU_STATS_GAME_ELIMINATION",
             "MENU_STATS_GAME_FAV_TRUCK", "MENU_STATS_GAME_FAV_RACE", "MENU_STATS_TITLE_CHAMPIONSHIP",
             "MENU_STATS_CHMPSHP_PROGRESS", "MENU_STATS_CHMPSHP_PARTICIPATION", "MENU_STATS_CHMPSHP_PODIUM",
             "MENU_STATS_CHMPSHP_WIN", "MENU_STATS_CHMPSHP_CREDITS_TOTAL", "MENU_STATS_CHMPSHP_CREDITS_SPENT",
             "MENU_STATS_TITLE_ONLINE", "MENU_STATS_ONLINE_GAMES", "MENU_STATS_ONLINE_WIN"});
    AddRange(vKeys, "LOADINGTIP_#", 1, 13);
    // This count starts at 0 and includes 50, which makes 51 achievements. AddRange would put all
    // the titles before the descriptions, whereas here the two alternate, so the loop calls
    // NumberKey itself. Achievement 7 gives "ACHIEVEMENTS_TITLE_07" at id 805 and
    // "ACHIEVEMENTS_DESC_07" at 806.
    for (int iAchievement = 0; iAchievement <= 50; ++iAchievement)
    {
        vKeys.push_back(NumberKey("ACHIEVEMENTS_TITLE_##", iAchievement));
        vKeys.push_back(NumberKey("ACHIEVEMENTS_DESC_##", iAchievement));
    }
    AddKeys(vKeys, {"RICHPRESENCE_MAIN_MENU", "RICHPRESENCE_CHAMPIONSHIP", "RICHPRESENCE_GARAGE",
                    "RICHPRESENCE_SOLO_RACE", "RICHPRESENCE_QUICK_RACE_MENU", "RICHPRESENCE_QUICK_RACE",
                    "RICHPRESENCE_ONLINE_LOBBY", "RICHPRESENCE_ONLINE_RACE", "PC_ONLINE_CREATION_GAMENAME",
                    "PC_ONLINE_CREATION_PASSWORD", "PC_ONLINE_CREATION_DESC", "PC_GENERAL_USERNAME",
                    "PC_GENERAL_USERNAME_DESC", "PC_ONLINE_CREATION_ERROR_ALREADY_EXISTS",
                    "PC_ONLINE_CREATION_ERROR_DOESNT_EXIST"});
}

// The keyboard keys by their DirectInput names, then the mouse buttons.
void AddInputKeys(KeyList& vKeys)
{
    // The digit keys run 1 to 9 and then 0, as they lie on a keyboard, so the zero is added
    // separately after the range.
    AddRange(vKeys, "TOUCH_#", 1, 9);
    AddKeys(vKeys, {"TOUCH_0"});
    // The letters follow the keyboard rows, not the alphabet. Looping over a string_view leaves
    // out the literal's closing null character, which a loop over the array itself would turn into
    // a 27th key.
    for (char cLetter : std::string_view("QWERTYUIOPASDFGHJKLZXCVBNM"))
    {
        // Makes a string of one character, the count first and the letter second. Both arguments
        // convert to the other's type, so exchanging them would still compile and give a long run
        // of control characters.
        vKeys.emplace_back(1, cLetter);
    }
    AddRange(vKeys, "F#", 1, 15);
    AddKeys(vKeys, {"LBRACKET", "RBRACKET", "SEMICOLON", "APOSTROPHE", "BACKSLASH", "KEY_COMMA", "PERIOD",
                    "SLASH",    "AT",       "COLON",     "UNDERLINE",  "ESCAPE",    "MINUS",     "EQUALS",
                    "BACK",     "TAB",      "RETURN",    "LCONTROL",   "GRAVE",     "LSHIFT",    "RSHIFT",
                    "MULTIPLY", "LMENU",    "SPACE",     "CAPITAL",    "NUMLOCK",   "SCROLL"});
    // The number pad is taken row by row from the top, 7 to 9, 4 to 6, 1 to 3, with the subtract
    // and add keys between the rows. That is why it isn't one range from 1 to 9.
    AddRange(vKeys, "NUMPAD#", 7, 9);
    AddKeys(vKeys, {"SUBTRACT"});
    AddRange(vKeys, "NUMPAD#", 4, 6);
    AddKeys(vKeys, {"ADD"});
    AddRange(vKeys, "NUMPAD#", 1, 3);
    AddKeys(vKeys,
            {"NUMPAD0",     "DECIMAL",     "OEM_102",     "KANA",         "ABNT_C1",     "CONVERT",
             "NOCONVERT",   "YEN",         "ABNT_C2",     "NUMPADEQUALS", "PREVTRACK",   "KANJI",
             "STOP",        "AX",          "UNLABELED",   "NEXTTRACK",    "NUMPADENTER", "RCONTROL",
             "MUTE",        "CALCULATOR",  "PLAYPAUSE",   "MEDIASTOP",    "VOLUMEDOWN",  "VOLUMEUP",
             "WEBHOME",     "NUMPADCOMMA", "DIVIDE",      "SYSRQ",        "RMENU",       "PAUSE",
             "HOME",        "UP",          "PRIOR",       "LEFT",         "RIGHT",       "END",
             "DOWN",        "NEXT",        "INSERT",      "KEY_DELETE",   "LWIN",        "RWIN",
             "APPS",        "POWER",       "SLEEP",       "WAKE",         "WEBSEARCH",   "WEBFAVORITES",
             "WEBREFRESH",  "WEBSTOP",     "WEBFORWARD",  "WEBBACK",      "MYCOMPUTER",  "MAIL",
             "MEDIASELECT", "MOUSE_LEFT",  "MOUSE_RIGHT", "MOUSE_MIDDLE"});
    // The numbering starts at 4 because the first three buttons have names of their own at the end
    // of the list above. The last key, "MOUSE_BUTTON_16", has id 1067, one below the key count.
    AddRange(vKeys, "MOUSE_BUTTON_#", 4, 16);
}

// The order of these calls fixes where each group starts: the platform blocks at 2, 78 and 154,
// the interface keys at 231, menus at 311, garage at 403, race at 608, statistics at 760 and input
// at 908. A key added to one group moves the start of each group after it.
KeyList BuildKeyTexts()
{
    KeyList vKeys;
    vKeys.reserve(s_uLocalisationKeyCount);
    // "EMPTY" is an ordinary key with id 0, spelled out like the others. It is not the empty
    // StringId that ends the table.
    AddKeys(vKeys, {"EMPTY", "GAME_NAME"});
    AddPlatformBlock(vKeys, "_360");
    AddPlatformBlock(vKeys, "_PS3");
    AddPlatformBlock(vKeys, "_PC");
    AddInterfaceKeys(vKeys);
    AddMenuKeys(vKeys);
    AddGarageKeys(vKeys);
    AddRaceKeys(vKeys);
    AddStatisticsAndAchievementKeys(vKeys);
    AddInputKeys(vKeys);
    return vKeys;
}

// A miscounted source would shift every text id after the slip, so the count is checked.
std::vector<StringId> BuildKeyTable()
{
    const KeyList vTexts = BuildKeyTexts();
    // Compares the number of keys before the terminator is added. It notices a missing or surplus
    // key but not two that changed places or a misspelled one, so edits to the lists still need
    // care.
    CV_TEST(vTexts.size() == s_uLocalisationKeyCount);
    std::vector<StringId> vTable;
    // One place more than there are keys, for the terminator.
    vTable.reserve(vTexts.size() + 1);
    for (const std::string& sText : vTexts)
    {
        vTable.emplace_back(sText);
    }
    // The default-made StringId lands at index 1068, just past the last valid text id, where a
    // reader walking the table without a count can stop.
    vTable.emplace_back();
    return vTable;
}

} // namespace

const StringId* GetLocalisationKeyTable()
{
    // The function-local static is built when the first caller arrives, and C++ makes other
    // threads wait until it is done. The vector is const and doesn't grow afterwards, so the
    // returned pointer stays valid until the program's statics are destroyed.
    static const std::vector<StringId> s_vTable = BuildKeyTable();
    return s_vTable.data();
}
