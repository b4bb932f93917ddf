#pragma once
// What the tuning records read from: the game fixture on the sample data (the textures the records load)
// with the game's localisation keys (the names they look up), and Lua values made from text; and the data
// check's reports as the tests read them.

#include "Platform/LuaPlus/LuaObject.h"
#include "tests/Support/Game/GameFixture.h"

#include <string>
#include <vector>

class TuningRecordFixture : public GameFixture
{
protected:
    void SetUp() override;

    // The value of a Lua expression, such as "{ CLM = 'DATA:/X.CLM' }".
    static LuaPlus::LuaObject Value(const std::string& sExpression);
};

// Every report of the data check since the test began (or since its reports were cleared), as
// "function: expression".
std::vector<std::string> DataCheckReportTexts();
