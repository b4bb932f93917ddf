#pragma once
// The fixture of tunable components' tests: the engine fixture with the settings tree the game makes
// (g_pRcSettingMgr names it) and the editor notifier's record cleared. TearDown puts both back.

#include "Common/Racing/SettingMgr/RcSettingMgr.h"

#include "tests/Support/EngineFixture.h"

class TunableFixture : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    RcSettingMgr m_oSettings;
};
