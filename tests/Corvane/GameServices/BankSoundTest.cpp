/*
 * Checks how a sound bank turns an entry, given by index or by file path, into the number the
 * audio driver plays. The bank answers -1 until a driver exists, so each test asks once before
 * creating one and then again.
 */
#include "Corvane/GameServices/BankSound.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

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
        // Horn.caf stands at both 0 and 2, so the two must share one event. Missing.caf is never
        // written to disk.
        m_oBank.m_vSounds = {"DATA:/Sounds/Horn.caf", "DATA:/Sounds/Missing.caf", "DATA:/Sounds/Horn.caf"};
    }

    // Declared before the bank, which is constructed with a reference to it.
    GameServices::Actor m_oActor{"Truck", 1, nullptr};
    GameServices::BankSound m_oBank{m_oActor};
};

} // namespace

TEST_F(BankSoundTest, AnEntryIsTheDriversEventOfItsSoundFileLastingTheFilesLength)
{
    // Without a driver nothing can be played.
    EXPECT_EQ(m_oBank.GetResource(0), -1);
    AudioDriver& oDriver = AudioDriver::CreateInstance();
    const int iHorn = m_oBank.GetResource(0);
    ASSERT_GE(iHorn, 0);
    EXPECT_EQ(m_oBank.GetResource(2), iHorn);
    EXPECT_NE(m_oBank.GetResource(1), iHorn);
    for (int iIndex : {3, -1})
    {
        EXPECT_EQ(m_oBank.GetResource(iIndex), -1) << iIndex;
    }
    Audio::SoundHandle hHorn =
        oDriver.Play(static_cast<std::uint32_t>(iHorn), nullptr, Audio::PlaySettings());
    // The file lasts 1.5 seconds: at 1.49 the sound still plays, and 0.02 later, at 1.51, its
    // handle is no longer valid.
    oDriver.Update(1.49f);
    EXPECT_TRUE(oDriver.IsPlaying(hHorn));
    oDriver.Update(0.02f);
    EXPECT_FALSE(oDriver.IsValid(hHorn));
}

// The HUD asks its bank for its sounds by file: any case, either separator; a file the bank lacks is -1.
TEST_F(BankSoundTest, ASoundIsFoundByItsFileAsTheBankNamesIt)
{
    EXPECT_EQ(m_oBank.GetResource(Core::VirtualPath("DATA:/Sounds/Horn.caf")), -1);
    AudioDriver::CreateInstance();
    const int iHorn = m_oBank.GetResource(0);
    for (const char* szPath : {"DATA:/Sounds/Horn.caf", "Data:\\SOUNDS\\HORN.CAF"})
    {
        EXPECT_EQ(m_oBank.GetResource(Core::VirtualPath(szPath)), iHorn) << szPath;
    }
    // An unlisted file, a listed name under another root, and an empty path.
    for (const char* szPath : {"DATA:/Sounds/Bell.caf", "TUNING:/Sounds/Horn.caf", ""})
    {
        EXPECT_EQ(m_oBank.GetResource(Core::VirtualPath(szPath)), -1) << szPath;
    }
}
