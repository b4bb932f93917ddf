/*
 * Splits each trace line at whitespace and keeps the fifth field when the fourth is "send" and the
 * sixth "ping". Shorter lines leave fields empty and are skipped; an unreadable file gives an
 * empty list.
 */
#include "tests/Support/NetTraceFile.h"

#include <fstream>
#include <sstream>

namespace Corvane::Core::Testing
{

std::vector<std::string> ReadTracedPings(const std::string& sPath)
{
    std::ifstream oFile(sPath);
    std::vector<std::string> vPinged;
    for (std::string sLine; std::getline(oFile, sLine);)
    {
        std::istringstream oLine(sLine);
        std::string sNet, sTime, sLocal, sDirection, sRemote, sKind;
        oLine >> sNet >> sTime >> sLocal >> sDirection >> sRemote >> sKind;
        if (sDirection == "send" && sKind == "ping")
        {
            vPinged.push_back(sRemote);
        }
    }
    return vPinged;
}

} // namespace Corvane::Core::Testing
