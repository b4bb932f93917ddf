#include "Corvane/Audio/AudioDriver.h"

#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Audio::AudioDriver;

namespace
{

class AudioDriverTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_oData.WriteFile("Sounds/Game.fev", "EventGroups = { 'Common', 'Music' }\n");
        m_oData.WriteFile("Sounds/Beep.caf", "Length = 0.25\n");
        m_pDriver = &AudioDriver::CreateInstance();
    }

    AudioDriver* m_pDriver = nullptr;
};

} // namespace

TEST_F(AudioDriverTest, AProjectKeepsItsEventGroupsUntilItsHandleIsUnloaded)
{
    int iProject = m_pDriver->LoadProject("DATA:/SOUNDS/GAME.FEV", 1);
    ASSERT_NE(iProject, AudioDriver::s_iNoProject);
    Audio::EventGroup* pCommon = m_pDriver->GetEventGroup(iProject, "Common");
    ASSERT_NE(pCommon, nullptr);
    EXPECT_FALSE(pCommon->IsLoaded());
    EXPECT_EQ(pCommon->Load(), 0);
    EXPECT_TRUE(pCommon->IsLoaded());
    EXPECT_NE(m_pDriver->GetEventGroup(iProject, "Music"), nullptr);
    EXPECT_EQ(m_pDriver->GetEventGroup(iProject, "Voices"), nullptr);
    EXPECT_EQ(m_pDriver->GetEventGroup(iProject + 1, "Common"), nullptr);

    const int iSecond = m_pDriver->LoadProject("DATA:/SOUNDS/GAME.FEV", 0);
    EXPECT_NE(iSecond, iProject);
    m_pDriver->UnloadProject(iProject);
    EXPECT_EQ(iProject, AudioDriver::s_iNoProject);
    EXPECT_EQ(m_pDriver->GetLoadedProjectCount(), 1);
    EXPECT_TRUE(m_pDriver->IsProjectLoaded(iSecond));
}

TEST_F(AudioDriverTest, ProjectsThatCannotBeLoadedGiveNoHandle)
{
    m_oData.WriteFile("Sounds/Typo.fev", "EventGroup = { 'Common' }\n");
    m_oData.WriteFile("Sounds/Numbers.fev", "EventGroups = { 1, 2 }\n");
    m_oData.WriteFile("Sounds/Broken.fev", "EventGroups = {");
    for (const char* szPath : {"DATA:/Sounds/Missing.fev", "DATA:/Sounds/Typo.fev",
                               "DATA:/Sounds/Numbers.fev", "DATA:/Sounds/Broken.fev"})
    {
        EXPECT_EQ(m_pDriver->LoadProject(szPath, 1), AudioDriver::s_iNoProject) << szPath;
    }
    m_pDriver->SetReady(false);
    EXPECT_EQ(m_pDriver->LoadProject("DATA:/Sounds/Game.fev", 1), AudioDriver::s_iNoProject);
    EXPECT_EQ(m_pDriver->GetLoadedProjectCount(), 0);
}

TEST_F(AudioDriverTest, SoundsComeFromTheirFilesAndAreCountedWhileHeld)
{
    m_oData.WriteFile("Sounds/Zero.caf", "Length = 0\n");
    m_oData.WriteFile("Sounds/Extra.caf", "Length = 1, Loop = true\n");
    const int iLiveBefore = Audio::Sound::GetLiveCount();
    {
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
    EXPECT_EQ(Audio::Sound::GetLiveCount(), iLiveBefore);
}

TEST_F(AudioDriverTest, AnEventPlaysByNameUntilItsHandleIsStopped)
{
    const AudioDriver::EventHandle hRain = m_pDriver->PlayEvent("AMB_RAIN");
    const AudioDriver::EventHandle hWind = m_pDriver->PlayEvent("AMB_WIND");
    EXPECT_NE(hRain, 0u);
    EXPECT_NE(hWind, hRain);
    EXPECT_TRUE(m_pDriver->IsEventPlaying(hRain));
    EXPECT_EQ(m_pDriver->GetEventName(hWind), "AMB_WIND");
    m_pDriver->StopEvent(hRain, AudioDriver::s_iStopImmediate);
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
    EXPECT_EQ(m_pDriver->GetEventPath(-1), "");
    m_pDriver->SetReady(false);
    EXPECT_EQ(m_pDriver->PlayEventAt(iHit, Math::Vector3(), oSettings), 0u);
    EXPECT_EQ(m_pDriver->GetPositionalPlays().size(), 1u);
}

TEST_F(AudioDriverTest, AStreamKeepsItsCommandsAndPlaysFromItsStartUntilItsStop)
{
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
    const AudioDriver::Stream* pStream = m_pDriver->GetStream(hStream);
    ASSERT_NE(pStream, nullptr);
    EXPECT_EQ(pStream->m_sPath, "DATA:/SOUNDS/MUSIC.OGG");
    EXPECT_FLOAT_EQ(pStream->m_fGain, 0.7f);
    EXPECT_FLOAT_EQ(pStream->m_fMinDistance, 50.0f);
    EXPECT_FLOAT_EQ(pStream->m_fMaxDistance, 500.0f);
    EXPECT_EQ(pStream->m_vCommands, (std::vector<int>{1, 2, 3}));

    const AudioDriver::StreamHandle hSecond =
        m_pDriver->CreateStream("DATA:/SOUNDS/MUSIC.OGG", 1.0f, 0.0f, 1.0f);
    EXPECT_NE(hSecond, hStream) << "a handle is never given twice";
    m_pDriver->SetStreamState(hSecond + 1, AudioDriver::s_iStreamStart);
    EXPECT_EQ(m_pDriver->GetStream(hSecond + 1), nullptr);
    EXPECT_EQ(m_pDriver->CreateStream("DATA:/SOUNDS/NONE.OGG", 1.0f, 0.0f, 1.0f), 0u);
    m_pDriver->SetReady(false);
    EXPECT_EQ(m_pDriver->CreateStream("DATA:/SOUNDS/MUSIC.OGG", 1.0f, 0.0f, 1.0f), 0u);
}
