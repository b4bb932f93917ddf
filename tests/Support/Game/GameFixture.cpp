/*
 * Keeps process-wide state from leaking between tests. The constructor records the globals and the
 * destructor puts them back, which encloses SetUp, the test body and TearDown, since googletest
 * makes a new fixture object for each test. TearDown reports managers that are still alive, and
 * the two loading helpers give derived fixtures their texts and audio driver.
 */
#include "tests/Support/Game/GameFixture.h"

#include "Common/Racing/Camera/RcSpringCameraMode.h"
#include "Common/Racing/Network/OnlineServices.h"
#include "Common/Racing/Path/RecordedPathStore.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Effects/ParticleEffectPool.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/FrontEnd/LocalisationKeys.h"

// Reads the values before the members of a derived fixture are constructed, so an engine object
// held as a member cannot alter them first.
GameFixture::GameFixture()
    : m_uWheelRayGroupMask(g_uWheelRayGroupMask), m_uCameraRayGroupMask(g_uCameraRayGroupMask),
      m_bCapsuleRayMode(Corvane::QelGameContext::GetInstance().IsCapsuleRayMode()),
      m_uRespawnCollisionGroup(g_uRespawnCollisionGroup)
{
}

// Runs after the derived fixture's members are destroyed, so nothing they do on the way out
// overrides the restored values.
GameFixture::~GameFixture()
{
    g_uWheelRayGroupMask = m_uWheelRayGroupMask;
    g_uRespawnCollisionGroup = m_uRespawnCollisionGroup;
    g_uCameraRayGroupMask = m_uCameraRayGroupMask;
    Corvane::QelGameContext::GetInstance().SetCapsuleRayMode(m_bCapsuleRayMode);
}

// The checks use EXPECT, so a leftover object fails the test but the clean-up below still runs.
void GameFixture::TearDown()
{
    EXPECT_EQ(g_pRcSettingMgr, nullptr) << "the settings manager outlived the test";
    EXPECT_EQ(g_pRecordedPathStore, nullptr) << "the recorded path store outlived the test";
    EXPECT_EQ(g_pParticleEffectPool, nullptr) << "the particle effect pool outlived the test";
    EXPECT_EQ(g_pLeaderboardScreen, nullptr) << "the leaderboard screen outlived the test";
    EXPECT_EQ(g_pOnlineServices, nullptr) << "the online services outlived the test";
    g_lSecondPlayerNodes.clear();
    EngineFixture::TearDown();
}

void GameFixture::LoadEnglishTexts()
{
    Corvane::Core::LocaleManager& oLocale = Corvane::Core::LocaleManager::GetInstance();
    oLocale.SetStringIds(GetLocalisationKeyTable());
    // A failed ASSERT returns from this function only; a caller such as UseSampleGame carries on
    // with its next step.
    ASSERT_EQ(oLocale.LoadText("Data:/LOCALISATION/LOCALISATION_ENGLISH.CLOC", "English", true), 0);
}

void GameFixture::UseSampleGame()
{
    UseSampleData();
    LoadEnglishTexts();
    Corvane::Audio::AudioDriver::CreateInstance();
}
