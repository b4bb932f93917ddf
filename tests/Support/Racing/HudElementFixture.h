#pragma once
// The fixture of the tests of the HUD's screen elements: the sample HUD data in the test's data folder,
// its texts loaded, and the framework's race session, whose choice the test sets.

#include "tests/Support/EngineFixture.h"
#include "tests/Support/Racing/HudData.h"
#include "tests/Support/Racing/TestRaceSession.h"

#include <memory>

class HudElementFixture : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        HudData::CopyInto(m_oData, GetSampleData());
        EngineFixture::SetUp();
        HudData::LoadTexts();
        m_pSession = std::make_unique<TestRaceSession>();
    }
    void TearDown() override
    {
        m_pSession.reset();
        HudData::Forget();
        EngineFixture::TearDown();
    }

    std::unique_ptr<TestRaceSession> m_pSession;
};
