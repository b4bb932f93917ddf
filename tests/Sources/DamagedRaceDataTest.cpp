// The race path under damaged data: the sample race levels and the race table, each copy with one change
// of meaning that still reads as Lua, made by a seeded generator: a number turned into no number, an
// infinity, a huge, zero or negative value; a point of a path removed or doubled, a path cut to one point
// or none; a gate's kind changed; a list emptied or its first item doubled; places of the grid removed.
// Each is raced with the quick race's input script for a bounded number of frames: the race ends, or is
// refused with the reason, or the run says it was not over (exit 4), and nothing crashes, hangs or draws a
// sanitizer report.

#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

using Corvane::Core::Testing::TempFolder;

namespace
{

namespace fs = std::filesystem;

enum Mutation
{
    E_MUTATION_NUMBER,
    E_MUTATION_DROP_POINT,
    E_MUTATION_DOUBLE_POINT,
    E_MUTATION_SHORTEN_PATH,
    E_MUTATION_GATE_KIND,
    E_MUTATION_EMPTY_LIST,
    E_MUTATION_DOUBLE_ITEM,
    E_MUTATION_DROP_PLACES,
    E_MUTATION_COUNT
};

constexpr const char* s_aMutationNames[] = {"number",    "drop point", "double point", "shorten path",
                                            "gate kind", "empty list", "double item",  "drop places"};

struct RaceFile
{
    const char* szRace; // the quick race that loads it
    const char* szFile; // below the data folder
};

constexpr RaceFile s_aRaceFiles[] = {{"SPRINT_A", "LEVELS/SPRINT_A/SPRINT_A.CLM"},
                                     {"CIRCUIT_A", "LEVELS/CIRCUIT_A/CIRCUIT_A.CLM"},
                                     {"SPRINT_A", "Tuning/RACES.CFG"}};

std::vector<std::string> SplitLines(const std::string& sText)
{
    std::vector<std::string> vLines;
    std::size_t uStart = 0;
    while (uStart <= sText.size())
    {
        const std::size_t uEnd = std::min(sText.find('\n', uStart), sText.size());
        vLines.push_back(sText.substr(uStart, uEnd - uStart));
        uStart = uEnd + 1;
    }
    return vLines;
}

std::string JoinLines(const std::vector<std::string>& vLines)
{
    std::string sText;
    for (std::size_t i = 0; i < vLines.size(); ++i)
    {
        sText += vLines[i];
        sText += i + 1 < vLines.size() ? "\n" : "";
    }
    return sText;
}

// The part of a line before its comment.
std::string Code(const std::string& sLine)
{
    return sLine.substr(0, sLine.find("--"));
}

// Where the numbers of a line's code are: an optional minus, digits, an optional fraction.
std::vector<std::pair<std::size_t, std::size_t>> FindNumbers(const std::string& sCode)
{
    std::vector<std::pair<std::size_t, std::size_t>> vNumbers;
    for (std::size_t i = 0; i < sCode.size(); ++i)
    {
        const auto IsWordChar = [&](std::size_t j)
        { return std::isalnum(static_cast<unsigned char>(sCode[j])) || sCode[j] == '_' || sCode[j] == '.'; };
        const bool bStart =
            std::isdigit(static_cast<unsigned char>(sCode[i])) && (i == 0 || !IsWordChar(i - 1));
        if (!bStart)
        {
            continue;
        }
        std::size_t uEnd = i;
        while (uEnd < sCode.size() &&
               (std::isdigit(static_cast<unsigned char>(sCode[uEnd])) || sCode[uEnd] == '.'))
        {
            ++uEnd;
        }
        const std::size_t uFrom = i > 0 && sCode[i - 1] == '-' ? i - 1 : i;
        vNumbers.emplace_back(uFrom, uEnd - uFrom);
        i = uEnd;
    }
    return vNumbers;
}

// The lines the test chooses among for a mutation.
std::vector<std::size_t> Candidates(const std::vector<std::string>& vLines, Mutation eMutation)
{
    std::vector<std::size_t> vFound;
    for (std::size_t i = 0; i < vLines.size(); ++i)
    {
        const std::string sCode = Code(vLines[i]);
        const bool bPoint = sCode.find("{ Name = \"") != std::string::npos &&
                            sCode.find("Position = {") != std::string::npos && sCode.ends_with("},");
        bool bTaken = false;
        switch (eMutation)
        {
        case E_MUTATION_NUMBER:
            bTaken = sCode.find('=') != std::string::npos && !FindNumbers(sCode).empty();
            break;
        case E_MUTATION_DROP_POINT:
        case E_MUTATION_DOUBLE_POINT:
        case E_MUTATION_SHORTEN_PATH:
            bTaken = bPoint && sCode.find("StartPos_") == std::string::npos;
            break;
        case E_MUTATION_GATE_KIND:
            bTaken = sCode.find("\"RcPortalAction\"") != std::string::npos;
            break;
        case E_MUTATION_DOUBLE_ITEM:
            bTaken = sCode.find("[\"CheckPoints\"] = {") != std::string::npos ||
                     sCode.find("[\"AiPaths\"] = {") != std::string::npos;
            break;
        case E_MUTATION_EMPTY_LIST:
            bTaken = (sCode.find("[\"CheckPoints\"] = {") != std::string::npos ||
                      sCode.find("[\"AiPaths\"] = {") != std::string::npos ||
                      sCode.find("[\"Feinces\"] = {") != std::string::npos ||
                      sCode.find("[\"Shapes\"] = {") != std::string::npos ||
                      sCode.find("Paths = {") != std::string::npos) &&
                     sCode.find('}') != std::string::npos;
            break;
        case E_MUTATION_DROP_PLACES:
            bTaken = sCode.find("{ Name = \"StartPos_") != std::string::npos;
            break;
        case E_MUTATION_COUNT:
            break;
        }
        if (bTaken)
        {
            vFound.push_back(i);
        }
    }
    return vFound;
}

// +1 for an opening brace, -1 for a closing one, 0 for any other character.
int BraceStep(char c)
{
    return c == '{' ? 1 : (c == '}' ? -1 : 0);
}

// The point lines of the same path as line uLine (the same name before its last "_").
std::vector<std::size_t> PathPoints(const std::vector<std::string>& vLines,
                                    const std::vector<std::size_t>& vPoints, std::size_t uLine)
{
    const auto Prefix = [&](std::size_t i)
    {
        const std::string& sLine = vLines[i];
        const std::size_t uName = sLine.find("Name = \"") + 8;
        return sLine.substr(uName, sLine.rfind('_', sLine.find('"', uName)) - uName);
    };
    std::vector<std::size_t> vSame;
    for (std::size_t i : vPoints)
    {
        if (Prefix(i) == Prefix(uLine))
        {
            vSame.push_back(i);
        }
    }
    return vSame;
}

// Applies the mutation to the lines; a text that says what changed, empty when the file has nothing for it.
std::string Mutate(std::vector<std::string>& vLines, Mutation eMutation, std::mt19937& oRandom)
{
    const std::vector<std::size_t> vFound = Candidates(vLines, eMutation);
    if (vFound.empty())
    {
        return "";
    }
    const std::size_t uLine = vFound[oRandom() % vFound.size()];
    std::string& sLine = vLines[uLine];
    const std::string sWhere = "line " + std::to_string(uLine + 1) + ": ";
    switch (eMutation)
    {
    case E_MUTATION_NUMBER:
    {
        static const char* const s_aValues[] = {"0/0", "1/0", "-1/0",       "1e30",
                                                "0",   "-7",  "4294967297", "1e-30"};
        const auto vNumbers = FindNumbers(Code(sLine));
        const auto [uAt, uSize] = vNumbers[oRandom() % vNumbers.size()];
        sLine.replace(uAt, uSize, s_aValues[oRandom() % std::size(s_aValues)]);
        return sWhere + sLine;
    }
    case E_MUTATION_DROP_POINT:
        vLines.erase(vLines.begin() + static_cast<std::ptrdiff_t>(uLine));
        return sWhere + "removed";
    case E_MUTATION_DOUBLE_POINT:
        vLines.insert(vLines.begin() + static_cast<std::ptrdiff_t>(uLine), sLine);
        return sWhere + "doubled";
    case E_MUTATION_SHORTEN_PATH:
    {
        const std::vector<std::size_t> vSame = PathPoints(vLines, vFound, uLine);
        const std::size_t uKeep = oRandom() % 2;
        for (std::size_t i = vSame.size(); i > uKeep; --i)
        {
            vLines.erase(vLines.begin() + static_cast<std::ptrdiff_t>(vSame[i - 1]));
        }
        return sWhere + "its path cut to " + std::to_string(uKeep) + " points";
    }
    case E_MUTATION_GATE_KIND:
    {
        static const char* const s_aKinds[] = {"StartLine", "CheckPoint", "EndLine", "Nothing"};
        const std::size_t uType = sLine.find("[\"Type\"] = \"") + 12;
        sLine.replace(uType, sLine.find('"', uType) - uType, s_aKinds[oRandom() % std::size(s_aKinds)]);
        return sWhere + sLine;
    }
    case E_MUTATION_EMPTY_LIST:
    {
        // Up to the brace that closes the list: a list of tables ("{{ ... }}") holds braces of its own.
        const std::size_t uOpen = sLine.find("= {") + 2;
        std::size_t uClose = uOpen + 1;
        for (int iDepth = 1; uClose < sLine.size() && (iDepth += BraceStep(sLine[uClose])) > 0;)
        {
            ++uClose;
        }
        if (uClose == sLine.size())
        {
            return ""; // the list goes on past the line
        }
        sLine.erase(uOpen + 1, uClose - uOpen - 1);
        return sWhere + sLine;
    }
    case E_MUTATION_DOUBLE_ITEM:
    {
        const std::size_t uOpen = sLine.find("= {") + 3;
        const std::size_t uEnd = std::min(sLine.find(',', uOpen), sLine.find('}', uOpen));
        sLine.insert(uOpen, sLine.substr(uOpen, uEnd - uOpen) + ", ");
        return sWhere + sLine;
    }
    case E_MUTATION_DROP_PLACES:
    {
        // A place is five lines; one, all but one, or all of them go.
        const std::size_t aCounts[] = {1, vFound.size() - 1, vFound.size()};
        const std::size_t uCount = aCounts[oRandom() % 3];
        std::vector<std::size_t> vDropped = vFound;
        std::shuffle(vDropped.begin(), vDropped.end(), oRandom);
        vDropped.resize(uCount);
        std::sort(vDropped.rbegin(), vDropped.rend());
        for (std::size_t i : vDropped)
        {
            vLines.erase(vLines.begin() + static_cast<std::ptrdiff_t>(i),
                         vLines.begin() + static_cast<std::ptrdiff_t>(std::min(i + 5, vLines.size())));
        }
        return std::to_string(uCount) + " of " + std::to_string(vFound.size()) + " places removed";
    }
    case E_MUTATION_COUNT:
        break;
    }
    return "";
}

} // namespace

// The mutants are raced in shards that run side by side.
constexpr int s_iMutantShards = 6;
constexpr int s_iMutantsPerShard = 50;

class DamagedRaceDataTest : public testing::TestWithParam<int>
{
};

TEST_P(DamagedRaceDataTest, EveryMutantRacesToTheEndOrIsRefusedOrReportedWithoutCrashOrHang)
{
    TempFolder oData;
    fs::copy(GW_SAMPLE_DATA, oData.GetPath(), fs::copy_options::recursive);
    std::mt19937 oRandom(static_cast<unsigned>(GetParam()) + 1u);
    for (int iMutant = 0; iMutant < s_iMutantsPerShard;)
    {
        const RaceFile& oFile = s_aRaceFiles[oRandom() % std::size(s_aRaceFiles)];
        const Mutation eMutation = static_cast<Mutation>(oRandom() % E_MUTATION_COUNT);
        const fs::path oPath = oData.GetPath() / oFile.szFile;
        const std::string sOriginal = TempFolder::ReadFile(oPath);
        std::vector<std::string> vLines = SplitLines(sOriginal);
        const std::string sChange = Mutate(vLines, eMutation, oRandom);
        if (sChange.empty())
        {
            continue;
        }
        ++iMutant;
        oData.WriteFile(oFile.szFile, JoinLines(vLines));
        TempFolder oProfile;
        const GameRun oRun = RunGameProcess("--quiet --frames 4000 --data " + oData.GetPath().string() +
                                                " --profile " + oProfile.GetPath().string() + " --race " +
                                                oFile.szRace + " --input DATA:/INPUT/RACE.LUA",
                                            120);
        oData.WriteFile(oFile.szFile, sOriginal);
        const std::string sCase =
            std::string(oFile.szFile) + " " + s_aMutationNames[eMutation] + " " + sChange;
        const std::string sLast = oRun.GetLastErrorLine();
        std::printf("mutant %d.%d: %s: exit %d: %s\n", GetParam(), iMutant, sCase.c_str(), oRun.m_iExitStatus,
                    sLast.c_str());
        EXPECT_TRUE(oRun.m_iExitStatus >= 0 && oRun.m_iExitStatus <= 4) << sCase << "\n" << oRun.m_sErrors;
        EXPECT_FALSE(oRun.HasSanitizerReport()) << sCase << "\n" << oRun.m_sErrors;
        if (oRun.m_iExitStatus != 0)
        {
            EXPECT_FALSE(sLast.empty()) << sCase << ": a run that stops says why";
        }
        if (oRun.m_iExitStatus == 4)
        {
            EXPECT_EQ(sLast, "game: the quick race was not over when the run ended") << sCase;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RaceMutants, DamagedRaceDataTest, testing::Range(0, s_iMutantShards));
