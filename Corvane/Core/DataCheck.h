#pragma once
// The engine's data check. A failed CV_TEST calls CvAssert (unless a previous answer of 2 silenced that
// check) and then CvError; both only report and return, and the caller takes its own failure path.
// Reports go to stderr and are kept so that tests can read the expression and the function name. While the
// engine runs its frames, a check site that fails again for the same object (the same open DataCheckScopes:
// a check made every frame) is reported once: the repeats are only counted, and the run ends with their
// count.

#include <string>
#include <vector>

namespace Corvane::Core
{

struct DataCheckReport
{
    std::string m_sExpression;
    std::string m_sFile; // relative to the repository, as "Sources/Race/RaceData.cpp"
    int m_iLine = 0;
    std::string m_sFunction; // qualified name, e.g. "RaceData::Build"
    std::string m_sMessage;
    // What was being read when the check failed (the open DataCheckScopes); empty outside any.
    std::string m_sContext;
};

class DataCheck
{
public:
    // Runs the assert/error pair for one failed check site; always returns false.
    static bool Fail(const char* szExpression, const char* szFile, int iLine, const char* szPrettyFunction,
                     bool& bSilenced);

    static void SetLogToStderr(bool bLog);
    // The answer CvAssert gives (the stand-in has no dialog): 2 silences the check site for the run.
    static void SetAssertAnswer(int iAnswer);
    static std::vector<DataCheckReport> GetReports();
    static int GetAssertCount();
    // Whether a failure that repeats its site's report for the same object is only counted (off to start).
    static void SetRepeatsCounted(bool bCounted);
    // The failures not reported because their check site had reported them for the same object already.
    static int GetRepeatCount();
    // "data checks: N repeated reports left out, each check reported once per object"; empty for none.
    static std::string DescribeRepeats();
    // Also forgets which check sites have reported, and their repeats.
    static void ClearReports();

    // "static bool RaceData::Build(LuaPlus::LuaObject&)" -> "RaceData::Build".
    static std::string QualifiedFunctionName(const char* szPrettyFunction);
};

int CvAssert(const char* szExpression, const char* szFile, int iLine, const char* szFunction,
             const char* szMessage);
int CvError(const char* szExpression, const char* szFile, int iLine, const char* szFunction,
            const char* szMessage);

} // namespace Corvane::Core

// True when the expression holds; otherwise reports it and yields false. Each use is its own check site.
#define CV_TEST(expr)                                                                                        \
    ((expr) ? true : [](const char* szFunction) {                                                             \
        static bool s_bSilenced = false;                                                                      \
        return ::Corvane::Core::DataCheck::Fail(#expr, __FILE__, __LINE__, szFunction, s_bSilenced);         \
    }(__PRETTY_FUNCTION__))
