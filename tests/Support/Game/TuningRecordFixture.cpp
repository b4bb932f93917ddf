/*
 * Gives tuning tests the sample data, the localisation string ids and a way to turn Lua text into
 * values, and flattens data check reports into strings that compare easily.
 */
#include "tests/Support/Game/TuningRecordFixture.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Platform/LuaPlus/LuaState.h"
#include "Sources/FrontEnd/LocalisationKeys.h"

using namespace Corvane;

void TuningRecordFixture::SetUp()
{
    GameFixture::SetUp();
    UseSampleData();
    Core::LocaleManager::GetInstance().SetStringIds(GetLocalisationKeyTable());
}

// Assigns the expression to the Lua global TestValue and reads that back, so "1 + 2" runs as
// "TestValue = 1 + 2".
LuaPlus::LuaObject TuningRecordFixture::Value(const std::string& sExpression)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    EXPECT_EQ(pScript->DoString(("TestValue = " + sExpression).c_str()), 0) << pScript->GetLastError();
    return LuaPlus::LuaState(pScript->GetState()).GetGlobal("TestValue");
}

std::vector<std::string> DataCheckReportTexts()
{
    std::vector<std::string> vReports;
    for (const Core::DataCheckReport& oReport : Core::DataCheck::GetReports())
    {
        vReports.push_back(oReport.m_sFunction + ": " + oReport.m_sExpression);
    }
    return vReports;
}
