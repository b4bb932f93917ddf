/*
 * Runs a Lua data file in a sandbox that lives for one ReadFile call and hands the resulting table
 * to the caller's reader. The steps go from existence to bytes, to running, to reading, and the
 * first that fails ends the call with a result code. Failures other than a missing file go through
 * Refuse, which reports them in one form.
 */
#include "Corvane/Core/LuaDataFile.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaSandbox.h"
#include "Corvane/Core/ResultCode.h"

#include <lua.hpp>

#include <cctype>
#include <cstdio>

namespace Corvane::Core
{

namespace
{

struct ReadCall
{
    bool (*m_pRead)(void* pReader, lua_State* pLua, int iTable);
    void* m_pReader;
    const LuaSandbox* m_pSandbox;
    bool m_bTaken;
};

// The reader under a protected call: raw reads raise no error, so only something unforeseen (no memory)
// reaches the protected call's end, and it refuses the file instead of ending the process.
int ReadProtected(lua_State* pLua)
{
    auto* pCall = static_cast<ReadCall*>(lua_touserdata(pLua, 1));
    pCall->m_pSandbox->PushFileTable();
    // lua_cpcall passes no results back, so the reader's answer travels in the ReadCall; it stays
    // false when an error cuts the read short.
    pCall->m_bTaken = pCall->m_pRead(pCall->m_pReader, pLua, lua_gettop(pLua));
    return 0;
}

// A Lua message starts with the file that is named already: "DATA:/X.CLM:3: msg" says "line 3: msg".
std::string WithoutFileName(const VirtualPath& oPath, const std::string& sMessage)
{
    const std::string& sFile = oPath.GetString();
    // The colon is compared too, so that a longer name with the same beginning does not match.
    if (sMessage.compare(0, sFile.size() + 1, sFile + ":") != 0)
    {
        return sMessage;
    }
    const std::string sRest = sMessage.substr(sFile.size() + 1);
    if (!sRest.empty() && std::isdigit(static_cast<unsigned char>(sRest[0])))
    {
        return "line " + sRest;
    }
    // A message without a line number loses just the name: "DATA:/X.CLM: uses more memory" becomes
    // "uses more memory".
    const std::size_t uText = sRest.find_first_not_of(' ');
    return uText == std::string::npos ? std::string() : sRest.substr(uText);
}

int Refuse(const VirtualPath& oPath, const char* szWhat, const std::string& sWhy)
{
    const std::string sWhat = WithoutFileName(oPath, sWhy);
    std::fprintf(stderr, "data: %s %s refused: %s\n", szWhat, oPath.c_str(), sWhat.c_str());
    DataRefusal::Note(oPath.GetString(), sWhat);
    return CV_E_FAILED;
}

} // namespace

int LuaDataFile::ReadFile(const VirtualPath& oPath, const char* szWhat, ReadFunction pRead, void* pReader)
{
    const DataCheckScope oScope(szWhat, oPath.c_str());
    const FileSystemController& oFiles = FileSystemController::GetInstance();
    if (!oFiles.Exists(oPath))
    {
        DataRefusal::Note(oPath.GetString(), "not found");
        return CV_E_MISSING;
    }
    std::string sText;
    const bool bFileRead = oFiles.ReadFile(oPath, sText);
    if (!CV_TEST(bFileRead))
    {
        return Refuse(oPath, szWhat, "cannot be read");
    }
    LuaSandbox oSandbox;
    // The '@' tells Lua that the chunk name is a file name, so its messages begin with the path
    // that WithoutFileName looks for.
    const bool bFileRuns = oSandbox.Run(sText, "@" + oPath.GetString()) == 0;
    if (!CV_TEST(bFileRuns))
    {
        return Refuse(oPath, szWhat, oSandbox.GetLastError());
    }
    ReadCall oCall{pRead, pReader, &oSandbox, false};
    // Taken with oScope already open, so that the scopes to close after an error are those the
    // reader added.
    const std::size_t uScopes = DataCheckScope::GetDepth();
    lua_State* pLua = oSandbox.GetState();
    const bool bNoLuaError = lua_cpcall(pLua, &ReadProtected, &oCall) == 0;
    if (!CV_TEST(bNoLuaError))
    {
        // The error jumped over the scopes the reader had opened.
        DataCheckScope::CloseAbove(uScopes);
        const char* szError = lua_tostring(pLua, -1);
        return Refuse(oPath, szWhat, szError != nullptr ? szError : "Lua error while reading");
    }
    return oCall.m_bTaken ? 0 : Refuse(oPath, szWhat, "contents refused (see the data checks)");
}

bool LuaDataFile::CheckFound(int iResult, const VirtualPath& oPath, const char* szWhat)
{
    // ReadFile's scope closed when it returned, so a new one names the file for this check.
    const DataCheckScope oScope(szWhat, oPath.c_str());
    return CV_TEST(iResult != CV_E_MISSING);
}

} // namespace Corvane::Core
