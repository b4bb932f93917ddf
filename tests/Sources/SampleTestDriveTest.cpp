// The game's process started on the sample test-drive circuit as tools/run starts it, the player's car
// driven by TESTDRIVE.LUA: the white fade at the start, the throttle, the boost and its gauge, the speed
// blur, the time of day and the music, a stretch with the computer at the wheel, the wheel taken back and a
// close-up that freezes the game and keeps its eye off the car's capsule; and the whole loop from the
// showroom to the test drive and back through the in-game menu.

#include "tests/Support/Game/GoldenFile.h"
#include "tests/Support/Game/LoggedGameRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using Corvane::Core::Testing::TempFolder;

namespace
{

constexpr char s_szLevel[] = "DATA:/LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM";

LoggedGameRun RunTestDrive(const TempFolder& oProfile)
{
    return RunLoggedGame(oProfile, std::string("--frames 2640 --level ") + s_szLevel +
                                       " --input DATA:/INPUT/TESTDRIVE.LUA");
}

std::string ReadDump(const TempFolder& oProfile, const char* szName)
{
    return TempFolder::ReadFile(oProfile.GetPath() / (std::string(szName) + ".txt"));
}

} // namespace

TEST(SampleTestDriveTest, ThePlayersCarBoostsBlursTurnsToEveningHandsOverAndFreezesInTheCloseUp)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunTestDrive(oProfile);
    ASSERT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sOut;
    EXPECT_NE(oRun.m_sOut.find(std::string("level loaded: ") + s_szLevel + "\n"), std::string::npos);

    // Three computer cars and the player's, every one a clone of the new Torvo; only the player's has the
    // other generation.
    const std::string sReady = ReadDump(oProfile, "ready");
    ExpectLines(sReady,
                {"\ncar 0 name=Player1_0 type=2 control=Human model0=TORVO_Q16_2014 model1=TORVO_Q16_1969 ",
                 "\ncar 3 name=Lindqvist type=2 control=AI model0=TORVO_Q16_2014 model1=none ",
                 "\ntestdrive cars=4 muted=0 music=1 bus1_paused=0 bus2_paused=0 time_factor=1 "
                 "frozen_depth=0\n",
                 "boost=0.000 cooldown=-0.000 boost_factor=1.00 blur=0 ",
                 // At 6:00 every car's shown model lights its two headlamps and two beams, no brake lamp
                 // while the throttle rests, and its paint reflects the circuit's cube map.
                 "\ncar 0 lamps headlamps=2 brake_lamps=0 beams=2 reflection_map=1\n",
                 "\ncar 3 lamps headlamps=2 brake_lamps=0 beams=2 reflection_map=1\n",
                 // The race prepared as it started and again once the level was ready: the drive opens out of
                 // white each time.
                 "\nfade count=2 kind=0 times=0.3,0.1 colour=1,1,1 last=1\n"});

    // Half a second into the boost: 2.5 s left, the drive force at 17.5 times, the cooldown set; a boost
    // asked for a second later is refused.
    ExpectLines(ReadDump(oProfile, "boost"), {"boost=2.500 cooldown=8.000 boost_factor=17.50 blur=1 ",
                                              "\npostprocess \"SpeedRadialBlur\" view0=1\n"});
    ExpectLines(ReadDump(oProfile, "refused"), {"boost=1.500 cooldown=8.000 boost_factor=12.50 "});
    ExpectLines(ReadDump(oProfile, "cooldown"), {"boost=-0.017 cooldown=7.017 boost_factor=1.00 "});

    // Morning at 6:00 changes nothing; the music is muted and played again.
    ExpectLines(ReadDump(oProfile, "morning"), {"hour=6\n", "\nclock 06:00 running=0 factor="});
    ExpectLines(ReadDump(oProfile, "muted"), {"\ntestdrive cars=4 muted=1 "});

    // Evening: every car's hour is 18 at once, and the clock reaches it in 1.5 s.
    ExpectLines(ReadDump(oProfile, "evening_running"),
                {"hour=18\n", "\nclock 10:00 running=1 factor=28800\n"});
    ExpectLines(ReadDump(oProfile, "evening"), {"\nclock 18:00 running=0 factor=28800\n"});

    // The computer drives and the cameras cycle; the player takes the wheel back to the chase camera.
    ExpectLines(ReadDump(oProfile, "computer"),
                {"\ncar 0 name=Player1_0 type=2 control=AI ", "\ncamera mode=5 auto=1 "});
    ExpectLines(ReadDump(oProfile, "cycled"), {"\ncamera mode=3 auto=1 closeup=0 "});
    ExpectLines(ReadDump(oProfile, "player"), {"\ncar 0 name=Player1_0 type=2 control=Human ",
                                               "\ncamera mode=1 auto=0 closeup=0 ", "\nrace state=3\n"});

    // The close-up freezes the game and pauses the music's bus; the blend reaches 2 in unscaled time; off,
    // the game runs again and the boost sounds' bus is paused.
    const std::string sCloseUp = ReadDump(oProfile, "closeup");
    ExpectLines(sCloseUp, {"bus1_paused=0 bus2_paused=1 time_factor=0 frozen_depth=1\n",
                           "\ncamera mode=1 auto=0 closeup=1 blend=1.000 distance=2.00 "});
    // Three turns of the wheel move the eye out by 0.6 m at once; 2 s later it circles and comes back in.
    const std::string sZoom = ReadDump(oProfile, "closeup_zoom");
    ExpectLines(sZoom, {" closeup=1 blend=1.900 distance=2.60 "});
    const std::string sCircling = ReadDump(oProfile, "closeup_circling");
    ExpectLines(sCircling, {"\ncamera mode=1 auto=0 closeup=1 blend=2.000 "});
    // The eye keeps its distance from the car's capsule (2 m round its axis, 2.9 m to the rear tip): past
    // the capsule's surface from the car's origin by the distance, whatever the zoom.
    for (const std::string* pDump : {&sCloseUp, &sZoom, &sCircling})
    {
        float fDistance = 0.0f;
        float fRange = 0.0f;
        const std::size_t uAt = pDump->find(" distance=", pDump->find("\ncamera mode=1 "));
        ASSERT_NE(uAt, std::string::npos);
        ASSERT_EQ(std::sscanf(pDump->c_str() + uAt, " distance=%f eye_range=%f", &fDistance, &fRange), 2);
        EXPECT_GE(fRange - fDistance, 2.0f) << *pDump;
        EXPECT_LE(fRange - fDistance, 2.9f) << *pDump;
    }
    // The cars stood still while frozen.
    const auto Speed = [](const std::string& sDump)
    { return sDump.substr(sDump.find("speed=", sDump.find("\ncar 0 ")), 12); };
    EXPECT_EQ(Speed(sCloseUp), Speed(sCircling));
    ExpectLines(ReadDump(oProfile, "closeup_off"),
                {"bus1_paused=1 bus2_paused=0 time_factor=1 frozen_depth=0\n"});
}

// The player's car changes into the older generation and back: the shown model comes apart, the other
// comes together, and the car drives with that generation's settings; the older car cannot boost.
TEST(SampleTestDriveTest, ThePlayersCarChangesGenerationAndBack)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunLoggedGame(oProfile, std::string("--frames 1020 --level ") + s_szLevel +
                                                           " --input DATA:/INPUT/TESTDRIVE_GENERATIONS.LUA");
    ASSERT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sOut;

    const char* szNew =
        "\ncar 0 models=11 model_state=0 peak_torque=18000 motor_life=100 centre_of_mass=0,0,-0.3\n";
    const char* szOld =
        "\ncar 0 models=11 model_state=2 peak_torque=15000 motor_life=80 centre_of_mass=0,0.4,-0.2\n";
    const std::string sNew = ReadDump(oProfile, "new");
    // A computer car has only its own model.
    ExpectLines(sNew, {szNew, "\ncar 3 models=10 model_state=0 "});
    ExpectLines(ReadDump(oProfile, "coming_apart"), {"\ncar 0 models=11 model_state=1 peak_torque=18000 "});
    ExpectLines(ReadDump(oProfile, "coming_together"), {"\ncar 0 models=11 model_state=2 "});
    ExpectLines(ReadDump(oProfile, "old"), {szOld});
    ExpectLines(ReadDump(oProfile, "old_boost"), {"boost=0.000 ", szOld});
    ExpectLines(ReadDump(oProfile, "going_back"), {"\ncar 0 models=11 model_state=3 peak_torque=15000 "});
    ExpectLines(ReadDump(oProfile, "new_again"), {szNew});
}

namespace
{

// A number that follows a text in a dump; -1 when the text is not there.
float NumberAfter(const std::string& sDump, const char* szText)
{
    const std::size_t uAt = sDump.find(szText);
    return uAt == std::string::npos ? -1.0f : std::stof(sDump.substr(uAt + std::string(szText).size()));
}

} // namespace

// The whole loop of SHOWROOM_TESTDRIVE.LUA, as a new visitor: paint 2, wheel set 1 and sport in the
// showroom, then the test drive with those choices, its intro, countdown and drive, the older generation and
// back, the music muted and played again, and the in-game menu's way back to the showroom, which opens as
// the visitor left it; the quit ends the run.
TEST(SampleTestDriveTest, TheVisitorChoosesDrivesAndComesBackToTheShowroomThroughTheInGameMenu)
{
    TempFolder oProfile;
    const LoggedGameRun oRun =
        RunLoggedGame(oProfile, "--frames 3000 --level DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM --input "
                                "DATA:/INPUT/SHOWROOM_TESTDRIVE.LUA");
    ASSERT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sOut;
    const std::size_t uFrames = oRun.m_sOut.find("frames run: ");
    ASSERT_NE(uFrames, std::string::npos) << oRun.m_sOut;
    EXPECT_LT(std::stoi(oRun.m_sOut.substr(uFrames + 12)), 3000) << "ended by the quit, not the frame cap";
    const std::string sShowroom = "level loaded: DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM\n";
    const std::size_t uDrive = oRun.m_sOut.find(std::string("level loaded: ") + s_szLevel + "\n");
    EXPECT_LT(oRun.m_sOut.find(sShowroom), uDrive);
    EXPECT_NE(oRun.m_sOut.find(sShowroom, uDrive), std::string::npos) << oRun.m_sOut;

    const char* szChosen = "\nshowroom_cars switch=0 wheels=1 ambiance=sport paints=2,2,2 ";
    ExpectLines(ReadDump(oProfile, "chosen"), {szChosen});

    // The player's car takes paint 2 for both models and wheel set 1; the music plays on bus 2 at the
    // level's gain; the drive opens out of white; the race never ends.
    const char* const aszDrive[] = {"intro",     "intro_later",  "countdown",       "countdown_late",
                                    "racing",    "coming_apart", "coming_together", "old",
                                    "old_boost", "new_again",    "muted",           "muted_later",
                                    "resumed",   "menu",         "menu_back"};
    for (const char* szDump : aszDrive)
    {
        SCOPED_TRACE(szDump);
        const std::string sDump = ReadDump(oProfile, szDump);
        ExpectLines(sDump, {"\ncar 0 name=Player1_0 type=2 control=Human model0=TORVO_Q16_2014 "
                            "model1=TORVO_Q16_1969 ",
                            "\ncar 0 choices=2,2,1\n", "\ncar 3 choices=0,0,0\n",
                            "\ntestdrive_music bus=2 gain=0.8 ",
                            "\nfade count=2 kind=0 times=0.3,0.1 colour=1,1,1 last=1\n"});
        const float fState = NumberAfter(sDump, "\nrace state=");
        EXPECT_GE(fState, 1.0f);
        EXPECT_LE(fState, 3.0f);
    }

    // The first screen pulses through the intro and is hidden from the countdown on.
    const std::string sIntro = ReadDump(oProfile, "intro");
    ExpectLines(sIntro, {"\nrace state=1\n", "\n  \"ROOT\" HudNode visible=1 depth=-10 "});
    const auto PromptAlpha = [](const std::string& sDump)
    {
        const std::size_t uColor = sDump.find("color=(", sDump.find("\"PROMPT\" HudTextLabel"));
        const std::size_t uEnd = sDump.find(')', uColor);
        return std::stof(sDump.substr(sDump.rfind(',', uEnd) + 1));
    };
    EXPECT_GT(std::abs(PromptAlpha(sIntro) - PromptAlpha(ReadDump(oProfile, "intro_later"))), 0.2f);
    // Every car stands still through the countdown, the player's throttle held.
    for (const char* szDump : {"countdown", "countdown_late"})
    {
        SCOPED_TRACE(szDump);
        const std::string sDump = ReadDump(oProfile, szDump);
        ExpectLines(sDump, {"\nrace state=2\n", "\n  \"ROOT\" HudNode visible=0 depth=-10 "});
        for (const char* szCar : {"\ncar 0 name=", "\ncar 1 name=", "\ncar 2 name=", "\ncar 3 name="})
        {
            EXPECT_EQ(NumberAfter(sDump.substr(sDump.find(szCar)), " speed="), 0.0f) << szCar;
        }
    }
    EXPECT_GT(NumberAfter(ReadDump(oProfile, "racing"), "\ncar 0 name=Player1_0 type=2 control=Human model0="
                                                        "TORVO_Q16_2014 model1=TORVO_Q16_1969 speed="),
              10.0f);

    // Event 81: the car's own model comes apart, the older one comes together, and the car drives with the
    // older car's settings; its boost is refused with a full gauge; 81 again brings the newer car back. The
    // generation shown is the one the showroom keeps.
    const char* szOld = "\ncar 0 models=11 model_state=2 peak_torque=15000 motor_life=80 centre_of_mass=";
    ExpectLines(ReadDump(oProfile, "coming_apart"),
                {"\ncar 0 models=11 model_state=1 peak_torque=18000 ", "\nshowroom_choices old=0 "});
    ExpectLines(ReadDump(oProfile, "coming_together"), {szOld, "\nshowroom_choices old=1 "});
    ExpectLines(ReadDump(oProfile, "old"), {szOld, "\nshowroom_choices old=1 "});
    const std::string sBoost = ReadDump(oProfile, "old_boost");
    ExpectLines(sBoost, {szOld, " boost=0.000 cooldown=-"});
    ExpectLines(ReadDump(oProfile, "new_again"),
                {"\ncar 0 models=11 model_state=0 peak_torque=18000 motor_life=100 centre_of_mass=0,0,-0.3\n",
                 "\nshowroom_choices old=0 colour=2 wheels=1 sport=1\n"});

    // Event 173: the music stops within a frame of the press and plays on from where it stopped.
    const std::string sMuted = ReadDump(oProfile, "muted");
    ExpectLines(sMuted, {"\ntestdrive cars=4 muted=1 music=2 "});
    const float fMutedAt = NumberAfter(sMuted, " played=");
    EXPECT_LE(fMutedAt - NumberAfter(ReadDump(oProfile, "new_again"), " played="), 0.2f + 1.5f / 60.0f);
    EXPECT_EQ(NumberAfter(ReadDump(oProfile, "muted_later"), " played="), fMutedAt);
    const std::string sResumed = ReadDump(oProfile, "resumed");
    ExpectLines(sResumed, {"\ntestdrive cars=4 muted=0 music=1 "});
    EXPECT_NEAR(NumberAfter(sResumed, " played="), fMutedAt + 1.0f / 60.0f, 0.002f);

    // The pause event opens the level's in-game menu, which holds the pause counter at 1; Down selects its
    // way back and Validate takes it.
    ExpectLines(ReadDump(oProfile, "menu"), {"\nmenu \"TestDriveMenu\" item=0 hidden=0\n",
                                             "\ntestdrive_pause counter=1 in_game_menu=1\n"});
    ExpectLines(ReadDump(oProfile, "menu_back"), {"\nmenu \"TestDriveMenu\" item=1 hidden=0\n"});
    ExpectLines(ReadDump(oProfile, "resumed"),
                {"\nmenu none\n", "\ntestdrive_pause counter=0 in_game_menu=0\n"});

    // The showroom again, with the menu closed, the first screen up and the choices made, the newer car
    // shown.
    const std::string sBack = ReadDump(oProfile, "showroom_again");
    ExpectLines(sBack, {"\nmenu none\n", " first_screen=1 ", szChosen});
    ExpectLines(ReadDump(oProfile, "showroom_back"), {" first_screen=0 ", szChosen});
}

// The same script gives the same log and the same state at its end, the close-up's circling included.
TEST(SampleTestDriveTest, TwoRunsOfTheTestDriveScriptAreTheSame)
{
    TempFolder oFirst;
    TempFolder oSecond;
    const LoggedGameRun oOne = RunTestDrive(oFirst);
    const LoggedGameRun oTwo = RunTestDrive(oSecond);
    ASSERT_EQ(oOne.m_iExitStatus, 0) << oOne.m_sOut;
    ASSERT_EQ(oTwo.m_iExitStatus, 0) << oTwo.m_sOut;
    EXPECT_FALSE(oOne.m_sLog.empty());
    EXPECT_EQ(oOne.m_sLog, oTwo.m_sLog);
    for (const char* szDump : {"closeup_circling", "end"})
    {
        SCOPED_TRACE(szDump);
        EXPECT_EQ(ReadDump(oFirst, szDump), ReadDump(oSecond, szDump));
    }
}

// The in-game menu's way back taken in the middle of a close-up (TESTDRIVE_BACK.LUA; started on its own, the
// drive's way back loads the test drive again): the menu holds the frozen close-up as it is, and the level
// loaded next runs, its music heard, nothing frozen or paused, and its car drives once its intro is over.
TEST(SampleTestDriveTest, TheWayBackDuringACloseUpLeavesTheNextLevelRunningAndAudible)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunLoggedGame(oProfile, std::string("--frames 1100 --level ") + s_szLevel +
                                                           " --input DATA:/INPUT/TESTDRIVE_BACK.LUA");
    ASSERT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sOut;
    const std::string sLoaded = std::string("level loaded: ") + s_szLevel + "\n";
    EXPECT_NE(oRun.m_sOut.find(sLoaded, oRun.m_sOut.find(sLoaded) + 1), std::string::npos) << oRun.m_sOut;
    ExpectLines(ReadDump(oProfile, "closeup"),
                {"bus2_paused=1 time_factor=0 frozen_depth=1\n", " closeup=1 "});
    ExpectLines(ReadDump(oProfile, "menu"),
                {"\nmenu \"TestDriveMenu\" item=0 hidden=0\n", "\ntestdrive_pause counter=1 in_game_menu=1\n",
                 "bus2_paused=1 time_factor=0 frozen_depth=1\n", " closeup=1 "});
    for (const char* szDump : {"again", "driving"})
    {
        SCOPED_TRACE(szDump);
        ExpectLines(ReadDump(oProfile, szDump),
                    {"\nmenu none\n",
                     "\ntestdrive cars=4 muted=0 music=1 bus1_paused=1 bus2_paused=0 time_factor=1 "
                     "frozen_depth=0\n",
                     "\ntestdrive_pause counter=0 in_game_menu=0\n", " closeup=0 blend=0.000 "});
    }
    const std::string sDriving = ReadDump(oProfile, "driving");
    ExpectLines(sDriving, {"\nrace state=3\n", "\ncamera mode=1 "});
    const std::size_t uSpeed = sDriving.find(" speed=", sDriving.find("\ncar 0 name="));
    ASSERT_NE(uSpeed, std::string::npos);
    EXPECT_GT(std::stof(sDriving.substr(uSpeed + 7)), 10.0f);
}
