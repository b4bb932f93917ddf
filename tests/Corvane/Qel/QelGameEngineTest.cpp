/*
 * Exercises the static player slots and vibration log of QelGameEngine. Both outlive a test, so
 * the fixture sets the player count to two, empties the log before and after, and frees the slots
 * at the end. Registration hands out slot numbers that GetPlayerActor turns back into actors.
 */
#include "Corvane/Qel/QelGameEngine.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

// Two local players, as the game sets them; every slot is freed and the count restored afterwards.
class QelGameEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_iPlayers = QelGameEngine::s_iPlayers;
        QelGameEngine::s_iPlayers = 2;
        QelGameEngine::ClearVibrations();
    }
    void TearDown() override
    {
        // The slots give back the actors' own addresses, so they must be freed before the
        // fixture's actors are destroyed. An actor that holds no slot may be passed too.
        for (GameServices::Actor* pActor : {&m_oFirst, &m_oSecond, &m_oThird})
        {
            QelGameEngine::UnRegisterPlayer(*pActor);
        }
        QelGameEngine::s_iPlayers = m_iPlayers;
        QelGameEngine::ClearVibrations();
    }

    int m_iPlayers = 1;
    GameServices::Actor m_oFirst{"First", 1, nullptr};
    GameServices::Actor m_oSecond{"Second", 2, nullptr};
    GameServices::Actor m_oThird{"Third", 3, nullptr};

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(QelGameEngineTest, LocalPlayersTakeTheFirstFreeSlot)
{
    EXPECT_EQ(QelGameEngine::RegisterPlayer(m_oFirst), 0);
    EXPECT_EQ(QelGameEngine::RegisterPlayer(m_oSecond), 1);
    EXPECT_EQ(QelGameEngine::RegisterPlayer(m_oFirst), 0) << "an actor keeps its slot";
    // With s_iPlayers at 2 and both slots taken, a third actor gets s_uNoPlayer and one report is
    // made; the earlier calls made none.
    EXPECT_EQ(QelGameEngine::RegisterPlayer(m_oThird), QelGameEngine::s_uNoPlayer) << "two slots only";
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(QelGameEngine::GetPlayerActor(1), &m_oSecond);

    QelGameEngine::UnRegisterPlayer(m_oFirst);
    EXPECT_EQ(QelGameEngine::GetPlayerActor(0), nullptr);
    // Slot 0 is free again while slot 1 is still held, so the refused actor now gets 0.
    EXPECT_EQ(QelGameEngine::RegisterPlayer(m_oThird), 0);
    // Slots are freed by actor, not by number: m_oFirst no longer owns slot 0, so its new owner
    // stays.
    QelGameEngine::UnRegisterPlayer(m_oFirst);
    EXPECT_EQ(QelGameEngine::GetPlayerActor(0), &m_oThird);
    EXPECT_EQ(QelGameEngine::GetPlayerActor(7), nullptr);
}

TEST_F(QelGameEngineTest, VibrationsAreKeptInTheOrderAsked)
{
    QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_1, QelGameEngine::E_VIBRATION_SPEED_2, 0.5f, 0);
    QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_2, QelGameEngine::E_VIBRATION_SPEED_5, 1.0f, 1);
    const auto& vRequests = QelGameEngine::GetVibrations();
    ASSERT_EQ(vRequests.size(), 2u);
    EXPECT_EQ(vRequests[0].m_iMotor, 1);
    EXPECT_EQ(vRequests[0].m_iSpeed, 2);
    EXPECT_FLOAT_EQ(vRequests[0].m_fDuration, 0.5f);
    EXPECT_EQ(vRequests[1].m_iSpeed, 5);
    EXPECT_EQ(vRequests[1].m_uPlayer, 1);
}

// A long session asks for vibrations without end: the record keeps the latest ones, oldest first.
TEST_F(QelGameEngineTest, VibrationsPastTheLogLimitTakeThePlaceOfTheOldest)
{
    const std::size_t uAsked = QelGameEngine::s_uVibrationLogLimit + 3;
    // The index serves as duration, so each request can be told apart. With a limit of N,
    // durations 0 to N+2 are asked; 0, 1 and 2 drop out, leaving 3 first and N+2 last.
    for (std::size_t i = 0; i < uAsked; ++i)
    {
        QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_1, QelGameEngine::E_VIBRATION_SPEED_1,
                                    static_cast<float>(i), 0);
    }
    const auto& vRequests = QelGameEngine::GetVibrations();
    ASSERT_EQ(vRequests.size(), QelGameEngine::s_uVibrationLogLimit);
    EXPECT_FLOAT_EQ(vRequests[0].m_fDuration, 3.0f);
    EXPECT_FLOAT_EQ(vRequests[vRequests.size() - 1].m_fDuration, static_cast<float>(uAsked - 1));
}
