#include "Corvane/Core/DataCheck.h"

#include <cstdio>
#include <mutex>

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
};

DataCheckState& GetState()
{
    static DataCheckState* s_pState = new DataCheckState();
    return *s_pState;
}

} // namespace

bool DataCheck::Fail(const char* szExpression, const char* szFile, int iLine, const char* szPrettyFunction,
                     bool& bSilenced)
{
    const std::string sFunction = QualifiedFunctionName(szPrettyFunction);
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
    return oState.m_oReports;
}

int DataCheck::GetAssertCount()
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    return oState.m_iAssertCount;
}

void DataCheck::ClearReports()
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    oState.m_oReports.clear();
    oState.m_iAssertCount = 0;
}

std::string DataCheck::QualifiedFunctionName(const char* szPrettyFunction)
{
    std::string sName = szPrettyFunction ? szPrettyFunction : "";
    // Cut the parameter list at the first '(' that is not part of "operator()".
    std::size_t uOpen = sName.find('(');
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
    return sName.substr(uStart);
}

int CvAssert(const char* szExpression, const char* szFile, int iLine, const char* szFunction, const char*)
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    ++oState.m_iAssertCount;
    if (oState.m_bLogToStderr)
    {
        std::fprintf(stderr, "CvAssert: %s at %s:%d in %s\n", szExpression, szFile, iLine, szFunction);
    }
    return oState.m_iAssertAnswer;
}

int CvError(const char* szExpression, const char* szFile, int iLine, const char* szFunction,
            const char* szMessage)
{
    DataCheckState& oState = GetState();
    std::lock_guard<std::mutex> oGuard(oState.m_oLock);
    oState.m_oReports.push_back({szExpression, szFile, iLine, szFunction, szMessage});
    if (oState.m_bLogToStderr)
    {
        std::fprintf(stderr, "%s: %s at %s:%d in %s\n", szMessage, szExpression, szFile, iLine, szFunction);
    }
    return 0;
}

} // namespace Corvane::Core
