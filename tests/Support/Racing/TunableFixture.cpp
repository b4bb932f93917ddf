/*
 * Gives each test a fresh settings root behind the global pointer, set once the engine fixture is
 * up and cleared before it goes down.
 */
#include "tests/Support/Racing/TunableFixture.h"

#include "Corvane/GameServices/EditorNotifier.h"

void TunableFixture::SetUp()
{
    EngineFixture::SetUp();
    m_oSettings.CreateRoot();
    g_pRcSettingMgr = &m_oSettings;
    Corvane::GameServices::EditorNotifier::ClearRecord();
}

void TunableFixture::TearDown()
{
    g_pRcSettingMgr = nullptr;
    Corvane::GameServices::EditorNotifier::ClearRecord();
    EngineFixture::TearDown();
}
