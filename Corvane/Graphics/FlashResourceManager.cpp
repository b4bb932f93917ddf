/*
 * Turns a movie description in Lua data into a tree of FlashResource objects. Load has the file
 * run and passes its table to ReadFileTable; ReadMovie then reads the clips and the symbols, and
 * ReadSymbol calls ReadMovie again for a movie symbol, so the recursion follows the file's
 * nesting. A false from a reader travels up to Load and fails the whole file. The partly built
 * tree is dropped then, which is why readers may add to it before their entry has proved good.
 */
#include "Corvane/Graphics/FlashResourceManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/FontManager.h"

#include <cmath>
#include <lua.hpp>

namespace Corvane::Graphics
{

namespace
{

// The file's own movie is level 0, so movie symbols reach down to level 16. A symbol table that
// lists itself is cut off on reaching level 17.
constexpr int s_iMaxSymbolNesting = 16;
// A file may place one table many times; this bounds the symbols it can make that way.
constexpr int s_iMaxSymbols = 10000;
constexpr double s_dMaxClipFrames = 1000000.0;
// Stack slots one level of the reading needs; checked at each level, as nesting is the file's choice.
constexpr int s_iStackPerLevel = 8;

bool ReadClip(lua_State* pLua, int iEntry, FlashResource& oMovie)
{
    if (!CV_TEST(lua_istable(pLua, iEntry)) ||
        !Core::LuaTableReader::HasOnlyFields(pLua, iEntry, {"Label", "Frames"}))
    {
        return false;
    }
    std::string sLabel;
    const bool bLabel =
        Core::LuaTableReader::ReadString(pLua, iEntry, "Label", sLabel) && CV_TEST(!sLabel.empty());
    double dFrames = -1.0;
    const bool bFrames =
        CV_TEST(Core::LuaTableReader::ReadWhole(pLua, iEntry, "Frames", 0.0, s_dMaxClipFrames, dFrames));
    // AddClip runs only when both fields are good; a repeated label makes it return false, which
    // refuses the file.
    return bLabel && bFrames && CV_TEST(oMovie.AddClip(sLabel, static_cast<int>(dFrames)));
}

bool ReadMovie(lua_State* pLua, int iTable, FlashResource& oMovie, int iNesting, int& iSymbols);

bool ReadSymbolKind(lua_State* pLua, int iEntry, FlashResource::E_SYMBOL_KIND& eOut)
{
    // The preset stands when Kind is left out. An unknown kind such as "text" maps to a movie
    // below, but the false result makes ReadSymbol return before using it.
    std::string sKind = "Movie";
    const bool bRead = Core::LuaTableReader::ReadString(pLua, iEntry, "Kind", sKind);
    eOut = sKind == "Text" ? FlashResource::E_SYMBOL_TEXT : FlashResource::E_SYMBOL_MOVIE;
    return bRead && CV_TEST(sKind == "Movie" || sKind == "Text");
}

// The optional Rect = { x, y, width, height } of a symbol: four finite numbers, the sizes not negative.
bool ReadSymbolRect(lua_State* pLua, int iEntry, FlashResource::Symbol& oSymbol)
{
    const int iType = Core::LuaTableReader::PushField(pLua, iEntry, "Rect");
    // A missing Rect is accepted; another type, or a table whose length is not 4, leaves this
    // false.
    bool bRead = iType == LUA_TNIL;
    if (iType == LUA_TTABLE && lua_objlen(pLua, -1) == 4)
    {
        float afValues[4] = {};
        bRead = true;
        for (int i = 0; i < 4; ++i)
        {
            lua_rawgeti(pLua, -1, i + 1);
            // The type is tested because lua_tonumber would also convert a string such as "12".
            bRead = bRead && lua_type(pLua, -1) == LUA_TNUMBER && std::isfinite(lua_tonumber(pLua, -1));
            afValues[i] = static_cast<float>(lua_tonumber(pLua, -1));
            lua_pop(pLua, 1);
        }
        // Only the sizes are held to 0 or more: { -5, -5, 0, 10 } passes, { 0, 0, -1, 10 } does
        // not.
        bRead = bRead && afValues[2] >= 0.0f && afValues[3] >= 0.0f;
        oSymbol.m_bHasRect = true;
        oSymbol.m_vRect = Math::Vector4(afValues[0], afValues[1], afValues[2], afValues[3]);
    }
    lua_pop(pLua, 1);
    return CV_TEST(bRead);
}

// A text symbol's optional Font (a font file's path) and FontSize (a positive number). A font that does not
// load is reported by the font manager and the label keeps the engine's own: the movie still shows.
bool ReadSymbolFont(lua_State* pLua, int iEntry, FlashResource::Symbol& oSymbol)
{
    std::string sFont;
    if (!Core::LuaTableReader::ReadString(pLua, iEntry, "Font", sFont))
    {
        return false;
    }
    if (!sFont.empty())
    {
        GetFontManager()->Load(Core::VirtualPath(sFont), oSymbol.m_pFont);
    }
    double dSize = 1.0;
    const int iType = Core::LuaTableReader::ReadNumber(pLua, iEntry, "FontSize", dSize);
    oSymbol.m_fFontSize = static_cast<float>(dSize);
    return CV_TEST(iType == LUA_TNIL || (iType == LUA_TNUMBER && std::isfinite(dSize) && dSize > 0.0));
}

bool ReadSymbol(lua_State* pLua, int iEntry, FlashResource& oMovie, int iNesting, int& iSymbols)
{
    // Counted before the test, so symbol 10000 is read and 10001 refused. A shared table counts
    // each time it is placed: lists of 10 nested 5 deep would make 100000 at the innermost level
    // alone.
    if (!CV_TEST(++iSymbols <= s_iMaxSymbols) || !CV_TEST(lua_istable(pLua, iEntry)) ||
        !Core::LuaTableReader::HasOnlyFields(
            pLua, iEntry,
            {"Name", "Kind", "Visible", "Text", "Rect", "Font", "FontSize", "Clips", "Symbols"}))
    {
        return false;
    }
    std::string sName;
    FlashResource::Symbol oSymbol{Core::StringId::s_empty,
                                  FlashResource::E_SYMBOL_MOVIE,
                                  true,
                                  nullptr,
                                  u"",
                                  false,
                                  Math::Vector4(),
                                  nullptr,
                                  1.0f};
    if (!Core::LuaTableReader::ReadString(pLua, iEntry, "Name", sName) || !CV_TEST(!sName.empty()) ||
        !ReadSymbolKind(pLua, iEntry, oSymbol.m_eKind) || !ReadSymbolRect(pLua, iEntry, oSymbol) ||
        !Core::LuaTableReader::ReadFlag(pLua, iEntry, "Visible", oSymbol.m_bVisible))
    {
        return false;
    }
    oSymbol.m_oName = Core::StringId(sName);
    if (oSymbol.m_eKind == FlashResource::E_SYMBOL_TEXT)
    {
        std::string sText;
        const bool bText = Core::LuaTableReader::ReadString(pLua, iEntry, "Text", sText) &&
                           ReadSymbolFont(pLua, iEntry, oSymbol);
        // A text symbol may have no timeline. PushField leaves its value on the stack and && may
        // skip the second push, so settop drops whatever is there; this needs the entry on top of
        // the stack when ReadSymbol starts.
        const bool bNoTimeline =
            CV_TEST(Core::LuaTableReader::PushField(pLua, iEntry, "Clips") == LUA_TNIL) &&
            CV_TEST(Core::LuaTableReader::PushField(pLua, iEntry, "Symbols") == LUA_TNIL);
        lua_settop(pLua, iEntry);
        oSymbol.m_sText = Core::Utf8ToUtf16(sText);
        oMovie.AddSymbol(std::move(oSymbol));
        return bText && bNoTimeline;
    }
    const bool bNoText = CV_TEST(Core::LuaTableReader::PushField(pLua, iEntry, "Text") == LUA_TNIL) &&
                         CV_TEST(Core::LuaTableReader::PushField(pLua, iEntry, "Font") == LUA_TNIL) &&
                         CV_TEST(Core::LuaTableReader::PushField(pLua, iEntry, "FontSize") == LUA_TNIL);
    lua_settop(pLua, iEntry);
    oSymbol.m_pMovie.Reset(new FlashResource(sName));
    // A symbol's Clips and Symbols sit in its own table, so the same index is read one level down;
    // a text field skips the descent. This has to come before the move below, which gives m_pMovie
    // away.
    const bool bMovie = bNoText && ReadMovie(pLua, iEntry, *oSymbol.m_pMovie, iNesting + 1, iSymbols);
    oMovie.AddSymbol(std::move(oSymbol));
    return bMovie;
}

bool ReadMovie(lua_State* pLua, int iTable, FlashResource& oMovie, int iNesting, int& iSymbols)
{
    // Lua guarantees C code only 20 free stack slots, and outer levels keep theirs while an inner
    // one is read, so each level asks for room before pushing.
    if (!CV_TEST(iNesting <= s_iMaxSymbolNesting) || !CV_TEST(lua_checkstack(pLua, s_iStackPerLevel) != 0))
    {
        return false;
    }
    return Core::LuaTableReader::ReadListField(pLua, iTable, "Clips",
                                               [&](int iEntry) { return ReadClip(pLua, iEntry, oMovie); }) &&
           Core::LuaTableReader::ReadListField(
               pLua, iTable, "Symbols",
               [&](int iEntry) { return ReadSymbol(pLua, iEntry, oMovie, iNesting, iSymbols); });
}

// Reads the description the file left in its table; the file's table itself may hold only the two lists.
bool ReadFileTable(lua_State* pLua, int iTable, FlashResource& oMovie)
{
    int iSymbols = 0;
    return Core::LuaTableReader::HasOnlyFields(pLua, iTable, {"Clips", "Symbols"}) &&
           ReadMovie(pLua, iTable, oMovie, 0, iSymbols);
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
    if (const int iFailure = m_oFailures.Find(oPath))
    {
        return iFailure;
    }
    Core::StrongPtr<FlashResource> pMovie(new FlashResource(oPath.GetString()));
    if (const int iResult = Core::LuaDataFile::Read(oPath, "flash description",
                                                    [&pMovie](lua_State* pLua, int iTable)
                                                    { return ReadFileTable(pLua, iTable, *pMovie); }))
    {
        return iResult;
    }
    // The only write to pOut, reached once the whole description has been accepted.
    pOut = pMovie;
    return 0;
}

} // namespace Corvane::Graphics
