#pragma once
// What the tuning records read from: a Lua host to make their table values in, the sample data for the
// textures they load, and the game's localisation keys for the names they look up. The data check is kept
// quiet and its reports are read by the tests; everything is put back after each test.

#include "Platform/LuaPlus/LuaObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class TuningRecordFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The value of a Lua expression, such as "{ CLM = 'DATA:/X.CLM' }".
    static LuaPlus::LuaObject Value(const std::string& sExpression);
    // Every report of the data check since the test began, as "function: expression".
    static std::vector<std::string> Reports();

private:
    std::filesystem::path m_oPreviousData;
};
