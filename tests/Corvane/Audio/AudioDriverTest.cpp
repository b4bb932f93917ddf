/*
 * Drives the audio driver through small text files that give sounds their lengths and projects
 * their event groups and cues. A test writes the files, registers paths or loads projects to get
 * numbers, and plays those numbers to get handles. Time passes only through Update, so lengths are
 * checked by counting frames instead of waiting. The driver also records plays, cues, commands and
 * refusals, and many checks read that record after the sound itself has ended. The second fixture
 * builds on the first and adds two registered sounds and a project with cues.
 */
#include "Corvane/Audio/AudioDriver.h"

#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvane;
using Audio::AudioDriver;

namespace
{

class AudioDriverTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: the data folder written to below belongs to the base fixture.
        EngineFixture::SetUp();
        m_oData.WriteFile("Sounds/Game.fev", "EventGroups = { 'Common', 'Music' }\n");
        m_oData.WriteFile("Sounds/Beep.caf", "Length = 0.25\n");
        m_pDriver = &AudioDriver::CreateInstance();
    }

    // Points at the single driver instance without owning it. After DestroyInstance it must be
    // assigned again before further use.
    AudioDriver* m_pDriver = nullptr;
};

} // namespace

TEST_F(AudioDriverTest, AProjectKeepsItsEventGroupsUntilItsHandleIsUnloaded)
{
    // The file was written as Sounds/Game.fev, so finding it in capitals shows that the case of a
    // path does not matter. The handle is not const because UnloadProject resets the caller's
    // variable.
    int iProject = m_pDriver->LoadProject("DATA:/SOUNDS/GAME.FEV", 1);
    ASSERT_NE(iProject, AudioDriver::s_iNoProject);
    Audio::EventGroup* pCommon = m_pDriver->GetEventGroup(iProject, "Common");
    ASSERT_NE(pCommon, nullptr);
    // A group can be looked up as soon as its project is loaded, but counts as loaded only after
    // its own Load.
    EXPECT_FALSE(pCommon->IsLoaded());
    EXPECT_EQ(pCommon->Load(), 0);
    EXPECT_TRUE(pCommon->IsLoaded());
    EXPECT_NE(m_pDriver->GetEventGroup(iProject, "Music"), nullptr);
    EXPECT_EQ(m_pDriver->GetEventGroup(iProject, "Voices"), nullptr);
    // Asked before the second load, while no project can have been given this handle.
    EXPECT_EQ(m_pDriver->GetEventGroup(iProject + 1, "Common"), nullptr);

    // Loading the same file again gives a handle of its own, so unloading the first leaves one
    // project loaded under the second.
    const int iSecond = m_pDriver->LoadProject("DATA:/SOUNDS/GAME.FEV", 0);
    EXPECT_NE(iSecond, iProject);
    m_pDriver->UnloadProject(iProject);
    EXPECT_EQ(iProject, AudioDriver::s_iNoProject);
    EXPECT_EQ(m_pDriver->GetLoadedProjectCount(), 1);
    EXPECT_TRUE(m_pDriver->IsProjectLoaded(iSecond));
}

TEST_F(AudioDriverTest, ProjectsThatCannotBeLoadedGiveNoHandle)
{
    // Each file fails for its own reason: a misspelt key, numbers where names belong, and a table
    // that is never closed. Missing.fev is not written at all.
    m_oData.WriteFile("Sounds/Typo.fev", "EventGroup = { 'Common' }\n");
    m_oData.WriteFile("Sounds/Numbers.fev", "EventGroups = { 1, 2 }\n");
    m_oData.WriteFile("Sounds/Broken.fev", "EventGroups = {");
    for (const char* szPath : {"DATA:/Sounds/Missing.fev", "DATA:/Sounds/Typo.fev",
                               "DATA:/Sounds/Numbers.fev", "DATA:/Sounds/Broken.fev"})
    {
        EXPECT_EQ(m_pDriver->LoadProject(szPath, 1), AudioDriver::s_iNoProject) << szPath;
    }
    // Game.fev loads in the test above, so here only the driver's ready state can be the cause of
    // the refusal.
    m_pDriver->SetReady(false);
    EXPECT_EQ(m_pDriver->LoadProject("DATA:/Sounds/Game.fev", 1), AudioDriver::s_iNoProject);
    EXPECT_EQ(m_pDriver->GetLoadedProjectCount(), 0);
}

TEST_F(AudioDriverTest, SoundsComeFromTheirFilesAndAreCountedWhileHeld)
{
    // Two files that can be read but must still be refused: a length of zero, and a key other than
    // Length.
    m_oData.WriteFile("Sounds/Zero.caf", "Length = 0\n");
    m_oData.WriteFile("Sounds/Extra.caf", "Length = 1, Loop = true\n");
    // The count is shared by all sounds in the process, so the test compares with its starting
    // value and does not assume zero.
    const int iLiveBefore = Audio::Sound::GetLiveCount();
    {
        // The inner block lets go of the sound at its end, so that the last check can see the
        // count fall back.
        Audio::SoundDesc oDesc;
        oDesc.m_sPath = "DATA:/Sounds/Beep.caf";
        Core::StrongPtr<Audio::Sound> pSound = m_pDriver->CreateSound(oDesc);
        ASSERT_TRUE(pSound);
        EXPECT_FLOAT_EQ(pSound->GetLength(), 0.25f);
        EXPECT_EQ(pSound->GetPath(), "DATA:/Sounds/Beep.caf");
        EXPECT_EQ(Audio::Sound::GetLiveCount(), iLiveBefore + 1);
        for (const char* szPath :
             {"DATA:/Sounds/None.caf", "DATA:/Sounds/Zero.caf", "DATA:/Sounds/Extra.caf"})
        {
            oDesc.m_sPath = szPath;
            EXPECT_FALSE(m_pDriver->CreateSound(oDesc)) << szPath;
        }
    }
    // Holds only if the three refused sounds left no live object behind as well.
    EXPECT_EQ(Audio::Sound::GetLiveCount(), iLiveBefore);
}

TEST_F(AudioDriverTest, AnEventPlaysByNameUntilItsHandleIsStopped)
{
    // Zero is the answer for an event that did not play, so a real handle is never 0, and two
    // plays must not share one.
    const AudioDriver::EventHandle hRain = m_pDriver->PlayEvent("AMB_RAIN");
    const AudioDriver::EventHandle hWind = m_pDriver->PlayEvent("AMB_WIND");
    EXPECT_NE(hRain, 0u);
    EXPECT_NE(hWind, hRain);
    EXPECT_TRUE(m_pDriver->IsEventPlaying(hRain));
    EXPECT_EQ(m_pDriver->GetEventName(hWind), "AMB_WIND");
    m_pDriver->StopEvent(hRain, AudioDriver::s_iStopImmediate);
    // Stopping handle 0 has to be harmless. The wind event still playing below shows that it is
    // not taken to mean every event.
    m_pDriver->StopEvent(0, AudioDriver::s_iStopImmediate);
    EXPECT_FALSE(m_pDriver->IsEventPlaying(hRain));
    EXPECT_EQ(m_pDriver->GetEventName(hRain), "");
    EXPECT_TRUE(m_pDriver->IsEventPlaying(hWind));
    EXPECT_FALSE(m_pDriver->IsEventPlaying(0));
    // Without a device nothing plays.
    m_pDriver->SetReady(false);
    EXPECT_EQ(m_pDriver->PlayEvent("AMB_RAIN"), 0u);
}

TEST_F(AudioDriverTest, BankEventsPlayAtTheirPlaceUnderTheirFilesName)
{
    // An event's number belongs to its path: a new path gets the next number, and a known path
    // gets its old one back. No file is written for either path here, so registering and playing
    // at a place do not depend on one.
    const int iHit = m_pDriver->RegisterEvent("DATA:/SOUNDS/HIT.CAF");
    EXPECT_EQ(m_pDriver->RegisterEvent("DATA:/SOUNDS/SCRAPE.CAF"), iHit + 1);
    EXPECT_EQ(m_pDriver->RegisterEvent("DATA:/SOUNDS/HIT.CAF"), iHit);
    EXPECT_EQ(m_pDriver->GetEventPath(iHit), "DATA:/SOUNDS/HIT.CAF");

    AudioDriver::EventSettings oSettings;
    oSettings.m_fVolume = 0.4f;
    oSettings.m_fMinDistance = 5.0f;
    oSettings.m_fMaxDistance = 80.0f;
    const AudioDriver::EventHandle hHit = m_pDriver->PlayEventAt(iHit, Math::Vector3(1, 2, 3), oSettings);
    ASSERT_NE(hHit, 0u);
    EXPECT_TRUE(m_pDriver->IsEventPlaying(hHit));
    EXPECT_EQ(m_pDriver->GetEventName(hHit), "DATA:/SOUNDS/HIT.CAF");
    ASSERT_EQ(m_pDriver->GetPositionalPlays().size(), 1u);
    const AudioDriver::PositionalPlay& oPlayed = m_pDriver->GetPositionalPlays()[0];
    EXPECT_EQ(oPlayed.m_hEvent, hHit);
    EXPECT_EQ(oPlayed.m_iEvent, iHit);
    EXPECT_EQ(oPlayed.m_vPosition, Math::Vector3(1, 2, 3));
    EXPECT_EQ(oPlayed.m_oSettings.m_fMaxDistance, 80.0f);

    // Unknown events and a driver without its device play nothing.
    EXPECT_EQ(m_pDriver->PlayEventAt(99, Math::Vector3(), oSettings), 0u);
    // A number outside the registered events reads as an empty path.
    EXPECT_EQ(m_pDriver->GetEventPath(-1), "");
    m_pDriver->SetReady(false);
    EXPECT_EQ(m_pDriver->PlayEventAt(iHit, Math::Vector3(), oSettings), 0u);
    // The two refused plays add nothing to the record, which still holds the first hit alone.
    EXPECT_EQ(m_pDriver->GetPositionalPlays().size(), 1u);
}

TEST_F(AudioDriverTest, AStreamKeepsItsCommandsAndPlaysFromItsStartUntilItsStop)
{
    // An empty file is enough for a stream, whereas NONE.OGG, which is never written, gives handle
    // 0 further down.
    m_oData.WriteFile("Sounds/Music.ogg", "");
    const AudioDriver::StreamHandle hStream =
        m_pDriver->CreateStream("DATA:/SOUNDS/MUSIC.OGG", 0.7f, 50.0f, 500.0f);
    ASSERT_NE(hStream, 0u);
    EXPECT_TRUE(m_pDriver->IsStreamValid(hStream));
    EXPECT_FALSE(m_pDriver->IsStreamPlaying(hStream)) << "a new stream waits for its start";
    m_pDriver->SetStreamState(hStream, AudioDriver::s_iStreamStart);
    EXPECT_TRUE(m_pDriver->IsStreamPlaying(hStream));
    m_pDriver->SetStreamState(hStream, AudioDriver::s_iStreamResume);
    m_pDriver->SetStreamState(hStream, AudioDriver::s_iStreamStop);
    EXPECT_FALSE(m_pDriver->IsStreamPlaying(hStream));
    // A stopped stream can still be looked up with its settings and commands, unlike a stopped
    // event, whose name reads as empty.
    const AudioDriver::Stream* pStream = m_pDriver->GetStream(hStream);
    ASSERT_NE(pStream, nullptr);
    EXPECT_EQ(pStream->m_sPath, "DATA:/SOUNDS/MUSIC.OGG");
    EXPECT_FLOAT_EQ(pStream->m_fGain, 0.7f);
    EXPECT_FLOAT_EQ(pStream->m_fMinDistance, 50.0f);
    EXPECT_FLOAT_EQ(pStream->m_fMaxDistance, 500.0f);
    // Commands are kept in the order they were given, so this also fixes the start, resume and
    // stop codes as 1, 2 and 3.
    EXPECT_EQ(pStream->m_vCommands, (std::vector<int>{1, 2, 3}));

    const AudioDriver::StreamHandle hSecond =
        m_pDriver->CreateStream("DATA:/SOUNDS/MUSIC.OGG", 1.0f, 0.0f, 1.0f);
    EXPECT_NE(hSecond, hStream) << "a handle is never given twice";
    // No stream has this handle yet. The command must be ignored and must not bring a stream into
    // being.
    m_pDriver->SetStreamState(hSecond + 1, AudioDriver::s_iStreamStart);
    EXPECT_EQ(m_pDriver->GetStream(hSecond + 1), nullptr);
    EXPECT_EQ(m_pDriver->CreateStream("DATA:/SOUNDS/NONE.OGG", 1.0f, 0.0f, 1.0f), 0u);
    m_pDriver->SetReady(false);
    EXPECT_EQ(m_pDriver->CreateStream("DATA:/SOUNDS/MUSIC.OGG", 1.0f, 0.0f, 1.0f), 0u);
}

namespace
{

// A driver with two sound events (a 0.25 s beep and a 1 s hum) and a project with an engine cue that
// plays until stopped and a 0.5 s shift cue.
class AudioDriverPlayTest : public AudioDriverTest
{
protected:
    void SetUp() override
    {
        // Runs first because it creates the driver used below and writes Beep.caf.
        AudioDriverTest::SetUp();
        m_oData.WriteFile("Sounds/Hum.caf", "Length = 1\n");
        // Cue 0 has no Length and so plays until stopped, while cue 2 ends after half a second.
        // Each parameter is a name, a minimum and a maximum. There is no cue 1, and a later test
        // relies on that gap.
        m_oData.WriteFile("Sounds/Cues.fev",
                          "EventGroups = {}\n"
                          "Cues = {\n"
                          "  { Id = 0, Parameters = { { 'rpm', 800, 7000 }, { 'load', 0, 1 } } },\n"
                          "  { Id = 2, Length = 0.5 },\n"
                          "}\n");
        // Registration returns a signed number while Play and CountPlays are given unsigned ones,
        // hence the casts.
        m_uBeep = static_cast<std::uint32_t>(m_pDriver->RegisterEvent("DATA:/Sounds/Beep.caf"));
        m_uHum = static_cast<std::uint32_t>(m_pDriver->RegisterEvent("DATA:/Sounds/Hum.caf"));
    }

    // Frames of the virtual clock.
    void Run(int iFrames)
    {
        // With steps of 1/60 s, 15 frames make up the beep's 0.25 s and 30 frames the shift cue's
        // 0.5 s.
        for (int i = 0; i < iFrames; ++i)
        {
            m_pDriver->Update(1.0f / 60.0f);
        }
    }

    Audio::PlaySettings Settings(bool bLoop)
    {
        Audio::PlaySettings oSettings;
        oSettings.m_fVolume = 0.5f;
        oSettings.m_iGroup = m_pDriver->GetDefaultGroup();
        oSettings.m_fMinDistance = 5.0f;
        oSettings.m_fMaxDistance = 100.0f;
        oSettings.m_bLoop = bLoop;
        return oSettings;
    }

    std::uint32_t m_uBeep = 0;
    std::uint32_t m_uHum = 0;
    // Play takes its address, since a null pointer there means a sound without a position;
    // CreateCue takes the vector itself.
    const Math::Vector3 m_vWhere{1.0f, 2.0f, 3.0f};
};

} // namespace

// A bank event lasts its file's length; one whose file cannot be read lasts nothing.
TEST_F(AudioDriverPlayTest, EventsComeFromSoundFilesOncePerPathAndLastTheirLength)
{
    EXPECT_NE(m_uBeep, m_uHum);
    EXPECT_EQ(static_cast<std::uint32_t>(m_pDriver->RegisterEvent("DATA:/Sounds/Beep.caf")), m_uBeep);
    // A path whose file is missing still registers and gives a handle when played. With no length
    // to play, the sound is gone after the first update, however short.
    const auto uMissing = static_cast<std::uint32_t>(m_pDriver->RegisterEvent("DATA:/Sounds/Missing.caf"));
    Audio::SoundHandle hMissing = m_pDriver->Play(uMissing, &m_vWhere, Settings(false));
    ASSERT_TRUE(hMissing);
    m_pDriver->Update(0.001f);
    EXPECT_FALSE(m_pDriver->IsValid(hMissing));
    EXPECT_FALSE(m_pDriver->Play(AudioDriver::s_uNoEvent, &m_vWhere, Settings(false)));
    // Only the play of no event counts as refused; the missing file does not.
    EXPECT_EQ(m_pDriver->GetRefusedCount(), 1);
    EXPECT_EQ(Audio::GetAudioDriver(), m_pDriver);
    // The driver pointer is dead from here on, so the last check asks the global accessor instead.
    AudioDriver::DestroyInstance();
    EXPECT_EQ(Audio::GetAudioDriver(), nullptr);
}

TEST_F(AudioDriverPlayTest, AOneShotEndsAfterItsLengthAndALoopPlaysUntilStopped)
{
    Audio::SoundHandle hBeep = m_pDriver->Play(m_uBeep, &m_vWhere, Settings(false));
    Audio::SoundHandle hHum = m_pDriver->Play(m_uHum, nullptr, Settings(true));
    ASSERT_TRUE(hBeep && hHum);
    EXPECT_TRUE(hBeep->HasPosition());
    EXPECT_FALSE(hHum->HasPosition());
    EXPECT_FLOAT_EQ(hBeep->GetVolume(), 0.5f);
    EXPECT_EQ(hBeep->GetSettings().m_iGroup, AudioDriver::s_iDefaultGroup);
    EXPECT_EQ(m_pDriver->GetPlaying().size(), 2u);
    // 14 frames are 0.233 s, just short of the beep's 0.25 s. The next frame reaches it, and the
    // sound ends in that very update.
    Run(14);
    EXPECT_TRUE(m_pDriver->IsPlaying(hBeep));
    Run(1);
    EXPECT_FALSE(m_pDriver->IsValid(hBeep));
    // The driver has dropped the beep, but the handle keeps the instance readable, so its end can
    // still be asked for.
    EXPECT_TRUE(hBeep->HasEnded());
    Run(600);
    EXPECT_TRUE(m_pDriver->IsPlaying(hHum));
    // 14 + 1 + 600 frames are 615, or 10.25 s. The hum is 1 s long, so the played time runs on
    // across loops and does not wrap.
    EXPECT_NEAR(hHum->GetPlayedTime(), 615.0f / 60.0f, 1e-3f);

    // A stopped loop stays and resumes where it was; a stopped one-shot is gone.
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_STOP);
    EXPECT_TRUE(m_pDriver->IsValid(hHum));
    EXPECT_FALSE(m_pDriver->IsPlaying(hHum));
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_RESUME);
    EXPECT_TRUE(m_pDriver->IsPlaying(hHum));
    Audio::SoundHandle hSecond = m_pDriver->Play(m_uBeep, &m_vWhere, Settings(false));
    m_pDriver->Command(hSecond, Audio::SoundInstance::E_SOUND_STOP);
    EXPECT_FALSE(m_pDriver->IsValid(hSecond));
    // Resuming works only on a sound the driver still knows; for the stopped one-shot it must do
    // nothing.
    m_pDriver->Command(hSecond, Audio::SoundInstance::E_SOUND_RESUME);
    EXPECT_FALSE(m_pDriver->IsPlaying(hSecond));
    EXPECT_EQ(m_pDriver->GetPlaying().size(), 1u);
    // Plays stay counted after their sounds end: two beeps here, and with the hum three entries in
    // the log.
    EXPECT_EQ(m_pDriver->CountPlays(m_uBeep), 2);
    EXPECT_EQ(m_pDriver->GetPlayLog().size(), 3u);
}

TEST_F(AudioDriverPlayTest, CommandsAreRecordedAndMismatchedOnesRefused)
{
    Audio::SoundHandle hHum = m_pDriver->Play(m_uHum, &m_vWhere, Settings(true));
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_SET_VOLUME, 0.75f);
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_SET_PITCH, -3.0f);
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_SET_POSITION, Math::Vector3(4.0f, 5.0f, 6.0f));
    // The last position wins, yet both commands are counted.
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_SET_POSITION, Math::Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_FLOAT_EQ(hHum->GetVolume(), 0.75f);
    EXPECT_FLOAT_EQ(hHum->GetPitch(), -3.0f);
    EXPECT_EQ(hHum->GetPosition(), Math::Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(hHum->GetCommandCount(Audio::SoundInstance::E_SOUND_SET_POSITION), 2);
    EXPECT_EQ(m_pDriver->GetRefusedCount(), 0);

    // A code given with a value it does not take changes nothing; an empty handle is no error.
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_SET_VOLUME);
    // Stop takes no value, so with one it is refused, and the hum must still be playing
    // afterwards.
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_STOP, 1.0f);
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_SET_PITCH, m_vWhere);
    EXPECT_EQ(m_pDriver->GetRefusedCount(), 3);
    EXPECT_TRUE(m_pDriver->IsPlaying(hHum));
    Audio::SoundHandle hNone;
    m_pDriver->Command(hNone, Audio::SoundInstance::E_SOUND_STOP);
    EXPECT_FALSE(m_pDriver->IsValid(hNone));
    // Still the three mismatched commands: the stop on an empty handle is passed over without
    // being counted as a refusal.
    EXPECT_EQ(m_pDriver->GetRefusedCount(), 3);
    EXPECT_EQ(m_pDriver->GetCallCount(), 11);
    // Clears the counters and the play log but leaves the sounds alone, so the hum plays on.
    m_pDriver->ClearRecord();
    EXPECT_EQ(m_pDriver->GetCallCount(), 0);
    EXPECT_TRUE(m_pDriver->GetPlayLog().empty());
    EXPECT_TRUE(m_pDriver->IsPlaying(hHum));
}

TEST_F(AudioDriverPlayTest, CuesOfTheLoadedProjectsHaveTheirParametersAndLengths)
{
    EXPECT_FALSE(m_pDriver->IsEventMode());
    // Without a project there are no cues. This refusal is the first of those counted below.
    EXPECT_FALSE(m_pDriver->CreateCue(0, m_vWhere, Audio::CueSettings()));
    int iProject = m_pDriver->LoadProject("DATA:/Sounds/Cues.fev", 0);
    ASSERT_NE(iProject, AudioDriver::s_iNoProject);
    EXPECT_TRUE(m_pDriver->IsEventMode());

    Audio::CueSettings oSettings;
    oSettings.m_abFlags = {true, false, true};
    Audio::CueHandle hEngine = m_pDriver->CreateCue(0, m_vWhere, oSettings);
    ASSERT_TRUE(hEngine);
    EXPECT_TRUE(hEngine->IsPlaying());
    EXPECT_EQ(hEngine->GetSettings().m_abFlags, oSettings.m_abFlags);
    // Starts at a value no range here contains, so a query that wrote nothing would show.
    float fMin = -1.0f;
    float fMax = -1.0f;
    m_pDriver->CueCommand(hEngine, Audio::SoundCue::E_CUE_GET_PARAMETER_RANGE, "rpm", fMin, fMax);
    EXPECT_EQ(fMin, 800.0f);
    EXPECT_EQ(fMax, 7000.0f);
    // A new parameter stands at its minimum, and that starting value does not count as a set.
    EXPECT_EQ(hEngine->FindParameter("rpm")->m_fValue, 800.0f);
    m_pDriver->CueCommand(hEngine, Audio::SoundCue::E_CUE_SET_PARAMETER, "load", 0.25f);
    EXPECT_EQ(hEngine->FindParameter("load")->m_fValue, 0.25f);
    EXPECT_EQ(hEngine->FindParameter("load")->m_iSetCount, 1);
    m_pDriver->CueCommand(hEngine, Audio::SoundCue::E_CUE_SET_POSITION, Math::Vector3(0.0f, 0.0f, 9.0f));
    EXPECT_EQ(hEngine->GetPosition(), Math::Vector3(0.0f, 0.0f, 9.0f));
    EXPECT_EQ(m_pDriver->GetRefusedCount(), 1); // the cue made before the project was loaded

    // A parameter the cue does not have is refused and reads a range of nothing.
    m_pDriver->CueCommand(hEngine, Audio::SoundCue::E_CUE_SET_PARAMETER, "speed", 3.0f);
    m_pDriver->CueCommand(hEngine, Audio::SoundCue::E_CUE_GET_PARAMETER_RANGE, "speed", fMin, fMax);
    // Both variables still held 800 and 7000, so the zeros prove that a refused query writes its
    // outputs.
    EXPECT_EQ(fMin, 0.0f);
    EXPECT_EQ(fMax, 0.0f);
    EXPECT_FALSE(m_pDriver->CreateCue(1, m_vWhere, oSettings));
    // One cue before the project was loaded, two commands for the unknown parameter, and cue 1,
    // which the project does not define.
    EXPECT_EQ(m_pDriver->GetRefusedCount(), 4);

    // The shift cue stops after its length; a start plays it from its beginning again.
    Audio::CueHandle hShift = m_pDriver->CreateCue(2, m_vWhere, Audio::CueSettings());
    // 29 frames are 0.483 s, and the 30th completes the cue's 0.5 s.
    Run(29);
    EXPECT_TRUE(hShift->IsPlaying());
    Run(1);
    EXPECT_FALSE(hShift->IsPlaying());
    m_pDriver->CueCommand(hShift, Audio::SoundCue::E_CUE_START);
    EXPECT_TRUE(hShift->IsPlaying());
    // Creating the cue was its first start.
    EXPECT_EQ(hShift->GetStartCount(), 2);
    m_pDriver->CueCommand(hShift, Audio::SoundCue::E_CUE_STOP);
    m_pDriver->CueCommand(hShift, Audio::SoundCue::E_CUE_STOP);
    // Both stops count, the second on a cue already stopped, but running out at 0.5 s did not
    // count as one.
    EXPECT_EQ(hShift->GetStopCount(), 2);
    EXPECT_TRUE(hEngine->IsPlaying());
    EXPECT_EQ(m_pDriver->GetPlayingCues().size(), 1u);
    // The log holds the engine and the shift cue; the refused creations left no entry.
    EXPECT_EQ(m_pDriver->GetCueLog().size(), 2u);

    m_pDriver->UnloadProject(iProject);
    EXPECT_FALSE(m_pDriver->IsEventMode());
    // A cue already made does not depend on its project staying loaded.
    EXPECT_TRUE(hEngine->IsPlaying());
}

TEST_F(AudioDriverPlayTest, TheCueLogKeepsTheLatestCuesAndACueNobodyHoldsIsMadeAnew)
{
    // The first project's handle is 0, so 0 is a valid handle here, unlike for sounds and events.
    ASSERT_EQ(m_pDriver->LoadProject("DATA:/Sounds/Cues.fev", 0), 0);
    Audio::CueHandle hFirst = m_pDriver->CreateCue(0, m_vWhere, Audio::CueSettings());
    m_pDriver->CueCommand(hFirst, Audio::SoundCue::E_CUE_SET_PARAMETER, "load", 0.25f);
    m_pDriver->CueCommand(hFirst, Audio::SoundCue::E_CUE_SET_POSITION, Math::Vector3(0.0f, 0.0f, 9.0f));
    m_pDriver->CueCommand(hFirst, Audio::SoundCue::E_CUE_STOP);
    // Kept only to compare addresses later, as it holds no reference to the cue.
    const Audio::SoundCue* pFirst = hFirst.Get();
    std::vector<const Audio::SoundCue*> vMade{pFirst};
    // Makes six cues more than the log can hold, so the oldest six fall out and the log begins at
    // index 6.
    while (vMade.size() < AudioDriver::s_uCueLogLimit + 6)
    {
        vMade.push_back(m_pDriver->CreateCue(2, m_vWhere, Audio::CueSettings()).Get());
    }
    const auto& oLog = m_pDriver->GetCueLog();
    ASSERT_EQ(oLog.size(), AudioDriver::s_uCueLogLimit);
    EXPECT_EQ(oLog[0].Get(), vMade[6]);
    EXPECT_EQ(oLog[oLog.size() - 1].Get(), vMade.back());
    // One fewer than were made, because the first cue was stopped. Falling out of the log does not
    // end a cue.
    EXPECT_EQ(m_pDriver->GetPlayingCues().size(), vMade.size() - 1) << "the shift cues play on";

    // Let go of by its holder, out of the log and stopped, the first cue comes back as a new one.
    hFirst.Reset();
    m_pDriver->ClearRecord();
    // Half a second ends the shift cues, so playing no longer keeps them in use either.
    Run(30);
    Audio::CueHandle hAgain;
    const Math::Vector3 vThere(1.0f, 2.0f, 3.0f);
    // Does not rely on which free cue is reused first: it makes cues until the first one's address
    // turns up, at most as many as the log holds.
    for (std::size_t uMade = 0; uMade < AudioDriver::s_uCueLogLimit && hAgain.Get() != pFirst; ++uMade)
    {
        hAgain = m_pDriver->CreateCue(0, vThere, Audio::CueSettings());
    }
    ASSERT_EQ(hAgain.Get(), pFirst);
    EXPECT_TRUE(hAgain->IsPlaying());
    EXPECT_EQ(hAgain->GetStartCount(), 1);
    EXPECT_EQ(hAgain->GetStopCount(), 0);
    EXPECT_EQ(hAgain->GetPositionCount(), 0);
    EXPECT_EQ(hAgain->GetPosition(), vThere);
    // The former user left 0.25 with one set, and also one stop and one move. A reused cue must
    // start from the project's values with its counts cleared.
    EXPECT_EQ(hAgain->FindParameter("load")->m_fValue, 0.0f);
    EXPECT_EQ(hAgain->FindParameter("load")->m_iSetCount, 0);
    EXPECT_EQ(hAgain->FindParameter("rpm")->m_fValue, 800.0f);
}

TEST_F(AudioDriverPlayTest, ProjectsWithMalformedCuesAreRefused)
{
    // Each text breaks one rule: cues must be a table; an id must be present, whole, not negative
    // and unique; a length must be above zero; unknown keys are refused; and a parameter needs a
    // text name, then a minimum and a maximum in that order.
    const char* const aCues[] = {
        "Cues = 3",
        "Cues = { { Length = 1 } }",
        "Cues = { { Id = -1 } }",
        "Cues = { { Id = 1.5 } }",
        "Cues = { { Id = 0 }, { Id = 0 } }",
        "Cues = { { Id = 0, Length = 0 } }",
        "Cues = { { Id = 0, Loop = true } }",
        "Cues = { { Id = 0, Parameters = { { 'rpm', 7000, 800 } } } }",
        "Cues = { { Id = 0, Parameters = { { 'rpm', 800 } } } }",
        "Cues = { { Id = 0, Parameters = { { 1, 2, 3 } } } }",
    };
    for (const char* szCues : aCues)
    {
        // The event group line is valid, so only the cue text can cause the refusal. The same path
        // is written over each time, which needs every load to read the file afresh.
        m_oData.WriteFile("Sounds/Bad.fev", std::string("EventGroups = {}\n") + szCues + "\n");
        EXPECT_EQ(m_pDriver->LoadProject("DATA:/Sounds/Bad.fev", 0), AudioDriver::s_iNoProject) << szCues;
    }
    EXPECT_EQ(m_pDriver->GetLoadedProjectCount(), 0);
}

TEST_F(AudioDriverPlayTest, ANewDriverKnowsNoneOfTheFormerDriversInstances)
{
    Audio::SoundHandle hHum = m_pDriver->Play(m_uHum, &m_vWhere, Settings(true));
    ASSERT_EQ(m_pDriver->LoadProject("DATA:/Sounds/Cues.fev", 0), 0);
    Audio::CueHandle hEngine = m_pDriver->CreateCue(0, m_vWhere, Audio::CueSettings());
    AudioDriver::DestroyInstance();
    // The handles outlive the driver that made them, while the driver pointer has to be taken
    // anew.
    m_pDriver = &AudioDriver::CreateInstance();
    EXPECT_FALSE(m_pDriver->IsValid(hHum));
    m_pDriver->Command(hHum, Audio::SoundInstance::E_SOUND_SET_VOLUME, 0.1f);
    m_pDriver->CueCommand(hEngine, Audio::SoundCue::E_CUE_SET_PARAMETER, "rpm", 1000.0f);
    // Both values are those from before the change of driver: the volume given at play and the
    // parameter's minimum. The new driver must not touch instances it did not make.
    EXPECT_FLOAT_EQ(hHum->GetVolume(), 0.5f);
    EXPECT_EQ(hEngine->FindParameter("rpm")->m_fValue, 800.0f);
}

// Sounds on the buses: a paused bus holds its sounds where they are, a one-shot ends after its file's
// length of audible play, a loop plays until stopped, and the state commands move each sound.
TEST_F(AudioDriverTest, BusSoundsPlayPauseWithTheirBusAndMoveByTheirStates)
{
    m_oData.WriteFile("Sounds/Loop.caf", "Length = 2\n");
    const int iBeep = m_pDriver->RegisterEvent("DATA:/SOUNDS/BEEP.CAF");
    const int iLoop = m_pDriver->RegisterEvent("DATA:/SOUNDS/LOOP.CAF");
    Audio::BusSounds& oBuses = m_pDriver->GetBusSounds();
    // The first setting is the gain and the last is the loop flag.
    const Audio::BusSounds::Handle hBeep = m_pDriver->PlayOnBus(1, iBeep, {1.0f, 50.0f, 500.0f, false});
    const Audio::BusSounds::Handle hLoop = m_pDriver->PlayOnBus(2, iLoop, {0.5f, 50.0f, 500.0f, true});
    ASSERT_NE(hBeep, 0u);
    ASSERT_NE(hLoop, 0u);
    EXPECT_EQ(m_pDriver->PlayOnBus(5, iBeep, {}), 0u) << "no bus 5";
    EXPECT_EQ(m_pDriver->PlayOnBus(1, 99, {}), 0u) << "no such event";

    oBuses.PauseBus(1);
    // Four times the beep's length, so the beep survives only if its paused bus stops its clock.
    m_pDriver->Update(1.0f);
    EXPECT_TRUE(oBuses.IsValid(hBeep)) << "held by its paused bus";
    EXPECT_FALSE(oBuses.IsAudible(hBeep));
    EXPECT_TRUE(oBuses.IsAudible(hLoop));
    oBuses.ResumeBus(1);
    // The beep has played nothing so far, so 0.3 s is enough to pass its 0.25 s.
    m_pDriver->Update(0.3f);
    EXPECT_FALSE(oBuses.IsValid(hBeep)) << "0.25 s of play ends it";
    EXPECT_EQ(oBuses.GetState(hBeep), Audio::BusSounds::s_iNoState);
    m_pDriver->Update(10.0f);
    EXPECT_TRUE(oBuses.IsAudible(hLoop)) << "a loop plays until stopped";

    struct Step
    {
        int iCommand;
        int iState;
        bool bAudible;
    };
    // Command 2 pauses, and 0 and 1 each make the sound audible again, so a pause comes before
    // both to show it. The unknown 7 changes nothing. Command 3 ends the sound and has to be last,
    // as its handle then has no state.
    const Step aSteps[] = {{2, 2, false}, {0, 1, true}, {2, 2, false},
                           {1, 1, true},  {7, 1, true}, {3, -1, false}};
    for (const Step& oStep : aSteps)
    {
        SCOPED_TRACE(oStep.iCommand);
        oBuses.SetState(hLoop, oStep.iCommand);
        EXPECT_EQ(oBuses.GetState(hLoop), oStep.iState);
        EXPECT_EQ(oBuses.IsAudible(hLoop), oStep.bAudible);
    }
    // Plays stay on record after their sounds end, in the order they were made, and the two
    // refused ones are absent.
    ASSERT_EQ(oBuses.GetPlays().size(), 2u);
    EXPECT_EQ(oBuses.GetPlays()[1].m_iBus, 2);
    EXPECT_EQ(oBuses.GetPlays()[1].m_oSettings.m_fGain, 0.5f);
    EXPECT_EQ(oBuses.GetPlays()[1].m_iState, Audio::BusSounds::s_iStateStopped);
    EXPECT_FALSE(oBuses.IsBusPaused(1));
    EXPECT_FALSE(oBuses.IsBusPaused(0));
}
