#include "Corvane/Graphics/FlashResourceManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace Corvane::Graphics
{

namespace
{

constexpr int s_iMaxSymbolNesting = 16;
// A file may place one table many times; this bounds the symbols it can make that way.
constexpr int s_iMaxSymbols = 10000;
constexpr double s_dMaxClipFrames = 1000000.0;
// Stack slots one level of the reading needs; checked at each level, as nesting is the file's choice.
constexpr int s_iStackPerLevel = 8;
// The file runs into this global table, which is dropped before and after each load.
constexpr const char* s_szFileTable = "CvFlashFile";

std::string FailureKey(const Core::VirtualPath& oPath)
{
    std::string sKey = oPath.GetRoot() + ":/" + oPath.GetRelative();
    std::transform(sKey.begin(), sKey.end(), sKey.begin(),
                   [](unsigned char cChar) { return static_cast<char>(std::toupper(cChar)); });
    return sKey;
}

void DropFileTable(lua_State* pLua)
{
    lua_pushstring(pLua, s_szFileTable);
    lua_pushnil(pLua);
    lua_rawset(pLua, LUA_GLOBALSINDEX);
}

// Pushes the field without going through metatables: the file's table falls back to the globals.
int PushRawField(lua_State* pLua, int iTable, const char* szName)
{
    lua_pushstring(pLua, szName);
    lua_rawget(pLua, iTable);
    return lua_type(pLua, -1);
}

// True when every key of the table is one of the names (a typing error in a file is refused, not ignored).
bool HasOnlyFields(lua_State* pLua, int iTable, std::initializer_list<const char*> oNames)
{
    lua_pushnil(pLua);
    while (lua_next(pLua, iTable) != 0)
    {
        lua_pop(pLua, 1);
        const bool bNamed = lua_type(pLua, -1) == LUA_TSTRING;
        const char* szKey = bNamed ? lua_tostring(pLua, -1) : "";
        const bool bKnown =
            std::any_of(oNames.begin(), oNames.end(),
                        [szKey](const char* szName) { return std::strcmp(szKey, szName) == 0; });
        if (!CV_TEST(bNamed && bKnown))
        {
            std::fprintf(stderr, "flash description: unknown field '%s'\n", bNamed ? szKey : "(not a name)");
            lua_pop(pLua, 1);
            return false;
        }
    }
    return true;
}

// Reads an optional string field: true when absent (sOut unchanged) or a string.
bool ReadOptionalString(lua_State* pLua, int iTable, const char* szName, std::string& sOut)
{
    const int iType = PushRawField(pLua, iTable, szName);
    if (iType == LUA_TSTRING)
    {
        sOut = lua_tostring(pLua, -1);
    }
    lua_pop(pLua, 1);
    return CV_TEST(iType == LUA_TNIL || iType == LUA_TSTRING);
}

bool ReadClip(lua_State* pLua, int iEntry, FlashResource& oMovie)
{
    if (!CV_TEST(lua_istable(pLua, iEntry)) || !HasOnlyFields(pLua, iEntry, {"Label", "Frames"}))
    {
        return false;
    }
    std::string sLabel;
    const bool bLabel = ReadOptionalString(pLua, iEntry, "Label", sLabel) && CV_TEST(!sLabel.empty());
    const bool bFramesKind = PushRawField(pLua, iEntry, "Frames") == LUA_TNUMBER;
    const double dFrames = bFramesKind ? lua_tonumber(pLua, -1) : -1.0;
    lua_pop(pLua, 1);
    const bool bFrames =
        CV_TEST(dFrames >= 0.0 && dFrames <= s_dMaxClipFrames && std::floor(dFrames) == dFrames);
    return bLabel && bFrames && CV_TEST(oMovie.AddClip(sLabel, static_cast<int>(dFrames)));
}

// Runs pRead on each entry of the optional list field; true when the field is absent or every entry reads.
template <class ReadEntry> bool ReadList(lua_State* pLua, int iTable, const char* szName, ReadEntry pRead)
{
    const int iType = PushRawField(pLua, iTable, szName);
    const int iList = lua_gettop(pLua);
    bool bRead = CV_TEST(iType == LUA_TNIL || iType == LUA_TTABLE);
    const int iCount = iType == LUA_TTABLE ? static_cast<int>(lua_objlen(pLua, iList)) : 0;
    for (int i = 1; i <= iCount && bRead; ++i)
    {
        lua_rawgeti(pLua, iList, i);
        bRead = pRead(lua_gettop(pLua));
        lua_pop(pLua, 1);
    }
    lua_pop(pLua, 1);
    return bRead;
}

bool ReadMovie(lua_State* pLua, int iTable, FlashResource& oMovie, int iNesting, int& iSymbols);

bool ReadSymbolKind(lua_State* pLua, int iEntry, FlashResource::E_SYMBOL_KIND& eOut)
{
    std::string sKind = "Movie";
    const bool bRead = ReadOptionalString(pLua, iEntry, "Kind", sKind);
    eOut = sKind == "Text" ? FlashResource::E_SYMBOL_TEXT : FlashResource::E_SYMBOL_MOVIE;
    return bRead && CV_TEST(sKind == "Movie" || sKind == "Text");
}

bool ReadSymbolVisible(lua_State* pLua, int iEntry, bool& bOut)
{
    const int iType = PushRawField(pLua, iEntry, "Visible");
    bOut = iType != LUA_TBOOLEAN || lua_toboolean(pLua, -1) != 0;
    lua_pop(pLua, 1);
    return CV_TEST(iType == LUA_TNIL || iType == LUA_TBOOLEAN);
}

bool ReadSymbol(lua_State* pLua, int iEntry, FlashResource& oMovie, int iNesting, int& iSymbols)
{
    if (!CV_TEST(++iSymbols <= s_iMaxSymbols) || !CV_TEST(lua_istable(pLua, iEntry)) ||
        !HasOnlyFields(pLua, iEntry, {"Name", "Kind", "Visible", "Text", "Clips", "Symbols"}))
    {
        return false;
    }
    std::string sName;
    FlashResource::Symbol oSymbol{Core::StringId::s_empty, FlashResource::E_SYMBOL_MOVIE, true, nullptr, u""};
    if (!ReadOptionalString(pLua, iEntry, "Name", sName) || !CV_TEST(!sName.empty()) ||
        !ReadSymbolKind(pLua, iEntry, oSymbol.m_eKind) ||
        !ReadSymbolVisible(pLua, iEntry, oSymbol.m_bVisible))
    {
        return false;
    }
    oSymbol.m_oName = Core::StringId(sName);
    if (oSymbol.m_eKind == FlashResource::E_SYMBOL_TEXT)
    {
        std::string sText;
        const bool bText = ReadOptionalString(pLua, iEntry, "Text", sText);
        const bool bNoTimeline = CV_TEST(PushRawField(pLua, iEntry, "Clips") == LUA_TNIL) &&
                                 CV_TEST(PushRawField(pLua, iEntry, "Symbols") == LUA_TNIL);
        lua_settop(pLua, iEntry);
        oSymbol.m_sText = Core::Utf8ToUtf16(sText);
        oMovie.AddSymbol(std::move(oSymbol));
        return bText && bNoTimeline;
    }
    const bool bNoText = CV_TEST(PushRawField(pLua, iEntry, "Text") == LUA_TNIL);
    lua_pop(pLua, 1);
    oSymbol.m_pMovie.Reset(new FlashResource(sName));
    const bool bMovie = bNoText && ReadMovie(pLua, iEntry, *oSymbol.m_pMovie, iNesting + 1, iSymbols);
    oMovie.AddSymbol(std::move(oSymbol));
    return bMovie;
}

bool ReadMovie(lua_State* pLua, int iTable, FlashResource& oMovie, int iNesting, int& iSymbols)
{
    if (!CV_TEST(iNesting <= s_iMaxSymbolNesting) || !CV_TEST(lua_checkstack(pLua, s_iStackPerLevel) != 0))
    {
        return false;
    }
    return ReadList(pLua, iTable, "Clips", [&](int iEntry) { return ReadClip(pLua, iEntry, oMovie); }) &&
           ReadList(pLua, iTable, "Symbols",
                    [&](int iEntry) { return ReadSymbol(pLua, iEntry, oMovie, iNesting, iSymbols); });
}

// Reads the description the file left in its table; the file's table itself may hold only the two lists.
bool ReadFileTable(lua_State* pLua, FlashResource& oMovie)
{
    lua_pushstring(pLua, s_szFileTable);
    lua_rawget(pLua, LUA_GLOBALSINDEX);
    const int iTable = lua_gettop(pLua);
    int iSymbols = 0;
    const bool bRead = CV_TEST(lua_istable(pLua, iTable)) &&
                       HasOnlyFields(pLua, iTable, {"Clips", "Symbols"}) &&
                       ReadMovie(pLua, iTable, oMovie, 0, iSymbols);
    lua_settop(pLua, iTable - 1);
    return bRead;
}

} // namespace

FlashResourceManager& FlashResourceManager::GetInstance()
{
    static FlashResourceManager s_oInstance;
    return s_oInstance;
}

FlashResourceManager* GetFlashResourceManager()
{
    return &FlashResourceManager::GetInstance();
}

int FlashResourceManager::Load(const Core::VirtualPath& oPath, Core::StrongPtr<FlashResource>& pOut)
{
    const auto oFailure = m_oFailures.find(FailureKey(oPath));
    if (oFailure != m_oFailures.end())
    {
        return oFailure->second;
    }
    if (!Core::FileSystemController::GetInstance().Exists(oPath))
    {
        return CV_E_MISSING;
    }
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (!CV_TEST(pScript != nullptr))
    {
        return CV_E_FAILED;
    }
    lua_State* pLua = pScript->GetState();
    DropFileTable(pLua);
    const int iTop = lua_gettop(pLua);
    Core::StrongPtr<FlashResource> pMovie(new FlashResource(oPath.GetString()));
    const bool bRun = CV_TEST(pScript->DoFile(oPath, s_szFileTable) == 0);
    const bool bRead = bRun && ReadFileTable(pLua, *pMovie);
    lua_settop(pLua, iTop);
    DropFileTable(pLua);
    if (!bRead)
    {
        std::fprintf(stderr, "flash %s: description refused%s%s\n", oPath.c_str(), bRun ? "" : ": ",
                     bRun ? "" : pScript->GetLastError().c_str());
        return CV_E_FAILED;
    }
    pOut = pMovie;
    return 0;
}

void FlashResourceManager::SetLoadFailure(const Core::VirtualPath& oPath, int iCode)
{
    if (iCode == 0)
    {
        m_oFailures.erase(FailureKey(oPath));
        return;
    }
    m_oFailures[FailureKey(oPath)] = iCode;
}

} // namespace Corvane::Graphics
