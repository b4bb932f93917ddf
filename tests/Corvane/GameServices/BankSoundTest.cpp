#include "Corvane/GameServices/BankSound.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Audio::AudioDriver;

namespace
{

class BankSoundTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_oData.WriteFile("Sounds/Horn.caf", "Length = 1.5\n");
        m_oData.WriteFile("Sounds/Bad.caf", "Length = -1\n");
        m_oBank.m_vSoundFiles = {"DATA:/Sounds/Horn.caf", "DATA:/Sounds/Bad.caf", "DATA:/Sounds/Missing.caf",
                                 "DATA:/Sounds/Horn.caf"};
    }

    GameServices::Actor m_oActor{"Truck", 1, nullptr};
    GameServices::BankSound m_oBank{m_oActor};
};

} // namespace

TEST_F(BankSoundTest, AnEntryIsTheDriversEventOfItsSoundFile)
{
    // Without a driver nothing can be played.
    EXPECT_EQ(m_oBank.GetResource(0), AudioDriver::s_uNoEvent);
    AudioDriver& oDriver = AudioDriver::CreateInstance();
    const std::uint32_t uHorn = m_oBank.GetResource(0);
    ASSERT_NE(uHorn, AudioDriver::s_uNoEvent);
    EXPECT_EQ(m_oBank.GetResource(3), uHorn);
    EXPECT_EQ(oDriver.LoadEvent("DATA:/Sounds/Horn.caf"), uHorn);
    for (int iIndex : {1, 2, 4, -1})
    {
        EXPECT_EQ(m_oBank.GetResource(iIndex), AudioDriver::s_uNoEvent) << iIndex;
    }
    // The event lasts the file's length.
    Audio::SoundHandle hHorn = oDriver.Play(uHorn, nullptr, Audio::PlaySettings());
    oDriver.Update(1.49f);
    EXPECT_TRUE(oDriver.IsPlaying(hHorn));
    oDriver.Update(0.02f);
    EXPECT_FALSE(oDriver.IsValid(hHorn));
}
