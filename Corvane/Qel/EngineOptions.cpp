#include "Corvane/Qel/EngineOptions.h"

#include <charconv>
#include <cstring>

namespace Corvane
{

namespace
{

// The option's text field when it is one of the options that take a path or folder; null otherwise.
std::string* FindTextOption(EngineOptions& oOptions, const std::string& sOption)
{
    if (sOption == "--data")
    {
        return &oOptions.m_sDataFolder;
    }
    if (sOption == "--profile")
    {
        return &oOptions.m_sProfileFolder;
    }
    if (sOption == "--level")
    {
        return &oOptions.m_sFirstLevel;
    }
    return sOption == "--input" ? &oOptions.m_sInputScript : nullptr;
}

bool ParseFrameCount(const char* szText, long long& iOut)
{
    const char* szEnd = szText + std::strlen(szText);
    auto oResult = std::from_chars(szText, szEnd, iOut);
    return oResult.ec == std::errc() && oResult.ptr == szEnd && iOut >= 0;
}

} // namespace

EngineOptions EngineOptions::Parse(int iArgc, char** pArgv, std::vector<std::string>& oErrors)
{
    EngineOptions oOptions;
    for (int i = 1; i < iArgc; ++i)
    {
        const std::string sOption = pArgv[i];
        const bool bHasValue = i + 1 < iArgc;
        if (sOption == "--realtime")
        {
            oOptions.m_bRealTime = true;
        }
        else if (sOption == "--quiet")
        {
            oOptions.m_bQuiet = true;
        }
        else if (sOption == "--editor")
        {
            oOptions.m_bEditor = true;
        }
        else if (std::string* pText = FindTextOption(oOptions, sOption); pText && bHasValue)
        {
            *pText = pArgv[++i];
        }
        else if (sOption == "--frames" && bHasValue)
        {
            long long iFrames = 0;
            if (ParseFrameCount(pArgv[++i], iFrames))
            {
                oOptions.m_oFrameLimit = iFrames;
            }
            else
            {
                oErrors.push_back("--frames needs a whole number of frames, not '" + std::string(pArgv[i]) +
                                  "'");
            }
        }
        else
        {
            oErrors.push_back("unknown or incomplete engine option '" + sOption + "'");
        }
    }
    return oOptions;
}

} // namespace Corvane
