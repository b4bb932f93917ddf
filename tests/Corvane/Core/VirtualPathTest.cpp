/*
 * Splits a path into an upper-case root and a relative part with forward slashes.
 */
#include "Corvane/Core/VirtualPath.h"

#include <gtest/gtest.h>

using Corvane::Core::VirtualPath;

TEST(VirtualPathTest, SplitsRootAndRelativePart)
{
    struct Case
    {
        const char* szPath;
        const char* szRoot;
        const char* szRelative;
    };
    // A colon ends a root only if a name stands before it and no slash does, so "Levels/b:c.lua"
    // and ":x" have none. Leading slashes are dropped, inner double ones stay.
    const Case aCases[] = {
        {"DATA:/x", "DATA", "x"},
        {"Tuning:/y", "TUNING", "y"},
        {"data:\\Levels\\Main\\main.clm", "DATA", "Levels/Main/main.clm"},
        {"Data:Levels/a.lua", "DATA", "Levels/a.lua"},
        {"DATA:\\/\\a//b", "DATA", "a//b"},
        {"Levels/a.lua", "", "Levels/a.lua"},
        {"/abs/a.lua", "", "abs/a.lua"},
        {"Levels/b:c.lua", "", "Levels/b:c.lua"},
        {":x", "", ":x"},
        {"", "", ""},
    };
    for (const Case& oCase : aCases)
    {
        const VirtualPath oPath(oCase.szPath);
        EXPECT_EQ(oPath.GetRoot(), oCase.szRoot) << oCase.szPath;
        EXPECT_EQ(oPath.GetRelative(), oCase.szRelative) << oCase.szPath;
    }
}
