/*
 * Turns a failed check into log lines and a stored report. Fail first lets IsRepeat drop a failure
 * already reported for the same site and scopes, then shortens the compiler's function text to a
 * qualified name, asks CvAssert for an answer and has CvError print and keep the report. One
 * state, shared by the threads under one lock, holds settings, counters and reports. The lock is
 * not recursive, so a function that holds it must not call another that takes it.
 */
#include "Corvane/Core/DataCheck.h"

#include "Corvane/Core/DataCheckScope.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace Corvane::Core
{

namespace
{

struct DataCheckState
{
    std::mutex m_oLock;
    bool m_bLogToStderr = true;
    int m_iAssertAnswer = 0;
    int m_iAssertCount = 0;
    std::vector<DataCheckReport> m_oReports;
    // Per check site (file and line) and object (the open scopes' text): reported once, then counted.
    bool m_bCountRepeats = false;
    std::set<std::pair<std::string, std::string>> m_oReported;
    int m_iRepeatCount = 0;
};

DataCheckState& GetState()
{
    // Allocated once and never deleted, so a check that fails in a static object's destructor at
    // exit still finds a valid state.
    static DataCheckState* s_pState = new DataCheckState();
    return *s_pState;
}

// A check site's file as the repository names it: the compiler's path loses the folder of the checkout that
// built the program (GW_SOURCE_ROOT, with its closing slash) or the climb from the build folder.
std::string RepositoryPath(const char* szFile)
{
    std::string_view sFile(szFile);
    const std::string_view sRoot(GW_SOURCE_ROOT);
    if (sFile.substr(0, sRoot.size()) == sRoot)
    {
        sFile.remove_prefix(sRoot.size());
    }
    while (sFile.substr(0, 3) == "../" || sFile.substr(0, 2) == "./")
    {
        // The second character tells the two prefixes apart: a slash there means "./", else it is
        // "../". "../../Core/A.cpp" goes round twice and ends as "Core/A.cpp".
        sFile.remove_prefix(sFile[1] == '/' ? 2 : 3);
    }
    return std::string(sFile);
}

// Whether this failure repeats one its site reported for the same object; counts it when it does.
bool IsRepeat(const char* szFile, int iLine)
{
    // The scope text is part of the key, so the same line failing for another object counts as
    // new.
    std::pair<std::string, std::string> oKey(std::string(szFile) + ":" + std::to_string(iLine),
                                             DataCheckScope::Describe());
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    // While repeats are not counted, the short circuit keeps the key out of the set. A failure
    // from before SetRepeatsCounted(true) is therefore not remembered and gets reported once more.
    if (!oState.m_bCountRepeats || oState.m_oReported.insert(std::move(oKey)).second)
    {
        return false;
    }
    ++oState.m_iRepeatCount;
    return true;
}

} // namespace

bool DataCheck::Fail(const char* szExpression, const char* szFile, int iLine, const char* szPrettyFunction,
                     bool& bSilenced)
{
    // A repeat leaves before CvAssert, so it adds neither to the assert count nor to the reports.
    if (IsRepeat(szFile, iLine))
    {
        return false;
    }
    const std::string sFunction = QualifiedFunctionName(szPrettyFunction);
    // The flag belongs to the check site. After an answer of 2, later failures there skip the
    // assert, but this one and those still reach CvError.
    if (!bSilenced && CvAssert(szExpression, szFile, iLine, sFunction.c_str(), "") == 2)
    {
        bSilenced = true;
    }
    CvError(szExpression, szFile, iLine, sFunction.c_str(), "CV_TEST() FAILURE");
    return false;
}

void DataCheck::SetLogToStderr(bool bLog)
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    oState.m_bLogToStderr = bLog;
}

void DataCheck::SetAssertAnswer(int iAnswer)
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    oState.m_iAssertAnswer = iAnswer;
}

std::vector<DataCheckReport> DataCheck::GetReports()
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    // Returns a copy made under the lock, so the caller can read it while other threads add
    // reports.
    return oState.m_oReports;
}

int DataCheck::GetAssertCount()
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    return oState.m_iAssertCount;
}

void DataCheck::SetRepeatsCounted(bool bCounted)
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    oState.m_bCountRepeats = bCounted;
}

int DataCheck::GetRepeatCount()
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    return oState.m_iRepeatCount;
}

std::string DataCheck::DescribeRepeats()
{
    const int iRepeats = GetRepeatCount();
    return iRepeats == 0 ? std::string()
                         : "data checks: " + std::to_string(iRepeats) +
                               " repeated reports left out, each check reported once per object";
}

void DataCheck::ClearReports()
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    oState.m_oReports.clear();
    oState.m_iAssertCount = 0;
    oState.m_oReported.clear();
    oState.m_iRepeatCount = 0;
}

namespace
{

// "T = RaceData; U = int" -> {{"T", "RaceData"}, {"U", "int"}}.
std::vector<std::pair<std::string, std::string>> TemplateArguments(const std::string& sWith)
{
    std::vector<std::pair<std::string, std::string>> oArguments;
    std::size_t uStart = 0;
    while (uStart < sWith.size())
    {
        std::size_t uEnd = sWith.find("; ", uStart);
        // The last pair has no "; " behind it and runs to the end of the text.
        uEnd = uEnd == std::string::npos ? sWith.size() : uEnd;
        const std::string sPair = sWith.substr(uStart, uEnd - uStart);
        const std::size_t uEquals = sPair.find(" = ");
        if (uEquals != std::string::npos)
        {
            oArguments.emplace_back(sPair.substr(0, uEquals), sPair.substr(uEquals + 3));
        }
        // After the last pair this lies beyond the end, which stops the loop.
        uStart = uEnd + 2;
    }
    return oArguments;
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Writes class template arguments into the name as the reports name them: "QelFactory<T>" with
// T = RaceData becomes "QelFactory<class RaceData>".
std::string SubstituteTemplateArguments(std::string sName, const std::string& sWith)
{
    for (const auto& [sParameter, sArgument] : TemplateArguments(sWith))
    {
        // A lower-case first letter with no ':' or '<' anywhere is taken for a built-in type:
        // "int" stays as it is, while "RaceData" and "std::string" get "class " in front.
        const bool bBuiltIn = sArgument.find_first_of(":<") == std::string::npos &&
                              std::islower(static_cast<unsigned char>(sArgument[0]));
        const std::string sReplacement = bBuiltIn ? sArgument : "class " + sArgument;
        std::size_t uAt = 0;
        while ((uAt = sName.find(sParameter, uAt)) != std::string::npos)
        {
            const std::size_t uAfter = uAt + sParameter.size();
            // Both neighbours must be non-identifier characters, so that T does not match inside
            // "Type".
            const bool bWhole = (uAt == 0 || !IsIdentifierChar(sName[uAt - 1])) &&
                                (uAfter >= sName.size() || !IsIdentifierChar(sName[uAfter]));
            // Only a parameter after '<' or a space is replaced: T in "Map<T>" or "Map<U, T>" is,
            // T at the start of "T::Build" is not.
            const bool bInBrackets = uAt > 0 && (sName[uAt - 1] == '<' || sName[uAt - 1] == ' ');
            if (bWhole && bInBrackets)
            {
                sName.replace(uAt, sParameter.size(), sReplacement);
                // Goes on behind the inserted text; otherwise an argument that contains the
                // parameter's own name would be substituted again and again.
                uAt += sReplacement.size();
            }
            else
            {
                uAt = uAfter;
            }
        }
    }
    return sName;
}

} // namespace

std::string DataCheck::QualifiedFunctionName(const char* szPrettyFunction)
{
    std::string sName = szPrettyFunction ? szPrettyFunction : "";
    std::string sWith;
    const std::size_t uWith = sName.rfind(" [with ");
    if (uWith != std::string::npos && sName.back() == ']')
    {
        // 7 is the length of " [with ", and 8 also leaves out the closing bracket: in "f() [with T
        // = int]", 18 characters with the match at 3, this takes 18 - 3 - 8 = 7 characters, "T =
        // int".
        sWith = sName.substr(uWith + 7, sName.size() - uWith - 8);
        sName.erase(uWith);
    }
    // Cut the parameter list at the first '(' that is not part of "operator()".
    std::size_t uOpen = sName.find('(');
    // "Foo::operator()(int)" has its first '(' at 13; moving to 15 keeps "operator()" in the name.
    if (uOpen != std::string::npos && sName.compare(uOpen, 3, "()(") == 0)
    {
        uOpen += 2;
    }
    if (uOpen != std::string::npos)
    {
        sName.erase(uOpen);
    }
    // The name starts after the last space outside template brackets (return type, "static", "virtual").
    int iDepth = 0;
    std::size_t uStart = 0;
    for (std::size_t i = 0; i < sName.size(); ++i)
    {
        // Spaces inside brackets do not count: "void Map<int, Foo>::Add" gives "Map<int,
        // Foo>::Add", not "Foo>::Add".
        if (sName[i] == '<')
        {
            ++iDepth;
        }
        else if (sName[i] == '>')
        {
            --iDepth;
        }
        else if (sName[i] == ' ' && iDepth == 0)
        {
            uStart = i + 1;
        }
    }
    return SubstituteTemplateArguments(sName.substr(uStart), sWith);
}

int CvAssert(const char* szExpression, const char* szFile, int iLine, const char* szFunction, const char*)
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    // Counted also when logging is off, so tests can run quietly and still read the number.
    ++oState.m_iAssertCount;
    if (oState.m_bLogToStderr)
    {
        std::fprintf(stderr, "CvAssert: %s at %s:%d in %s\n", szExpression, RepositoryPath(szFile).c_str(),
                     iLine, szFunction);
    }
    return oState.m_iAssertAnswer;
}

int CvError(const char* szExpression, const char* szFile, int iLine, const char* szFunction,
            const char* szMessage)
{
    std::string sContext = DataCheckScope::Describe();
    const std::string sFile = RepositoryPath(szFile);
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    if (oState.m_bLogToStderr)
    {
        std::fprintf(stderr, "%s: %s at %s:%d in %s%s%s%s\n", szMessage, szExpression, sFile.c_str(), iLine,
                     szFunction, sContext.empty() ? "" : " (", sContext.c_str(), sContext.empty() ? "" : ")");
    }
    // The context is moved only here, after the log line above has used it.
    oState.m_oReports.push_back({szExpression, sFile, iLine, szFunction, szMessage, std::move(sContext)});
    return 0;
}

} // namespace Corvane::Core
