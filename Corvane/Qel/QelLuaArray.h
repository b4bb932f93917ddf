#pragma once
// A Lua table held as data: the settings files the engine keeps in the user's folder ("UserSettings.cfg")
// are Lua tables in text, read by Build and written back by LineDump and Dump. The text is parsed, never
// run: it may hold `Name = value` assignments whose values are numbers, strings, booleans and table
// constructors (named fields, ["key"] and [number] fields, list entries), with Lua's comments; anything
// else refuses the whole text. Entries keep the order the text gave them; strings are written escaped so
// that what was read comes back the same. A value owns its entries; main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane
{

class QelLuaArray
{
public:
    enum Kind
    {
        E_KIND_NIL,
        E_KIND_NUMBER,
        E_KIND_BOOLEAN,
        E_KIND_STRING,
        E_KIND_TABLE,
    };

    // A table entry's key: a name (a string key) or a list index.
    struct Key
    {
        std::string m_sName;
        long long m_iIndex = 0; // the list index when m_sName is empty
        bool operator==(const Key& oOther) const = default;
    };

    QelLuaArray() = default;

    // Makes this a table of the text's top-level assignments: true; false when the text is not such a
    // table text (reported with the line), and this stays as it was. An empty text builds an empty table.
    bool Build(std::string_view sText);

    // The entry of that name, made (nil) when missing; a value that is no table becomes an empty table
    // first, so a chain of look-ups makes the tables on its way.
    QelLuaArray& operator[](const std::string& sName);
    QelLuaArray& operator=(double dValue);
    QelLuaArray& operator=(int iValue) { return *this = static_cast<double>(iValue); }
    QelLuaArray& operator=(bool bValue);
    QelLuaArray& operator=(std::string sValue);
    QelLuaArray& operator=(const char* szValue) { return *this = std::string(szValue); }

    Kind GetKind() const { return m_eKind; }
    double GetNumber() const { return m_dNumber; }
    bool GetBoolean() const { return m_bBoolean; }
    const std::string& GetString() const { return m_sString; }
    // The entry of that name, or null (also when this is no table).
    const QelLuaArray* Find(const std::string& sName) const;
    // The entries in order; empty when this is no table.
    const std::vector<std::pair<Key, std::unique_ptr<QelLuaArray>>>& GetEntries() const { return m_vEntries; }
    // Nil, or a table without entries.
    bool Empty() const { return m_vEntries.empty(); }

    // The assignment "Name = <value>" on one line, ending in a line break.
    std::string LineDump(const std::string& sName) const;
    // The same laid out with one entry a line, four spaces of indent a level.
    std::string Dump(const std::string& sName) const;

private:
    friend class QelLuaArrayParser;

    // The entry of that key, appended (nil) when missing.
    QelLuaArray& Entry(const Key& oKey);
    void Clear();
    void WriteValue(std::string& sOut, int iIndent) const;

    Kind m_eKind = E_KIND_NIL;
    double m_dNumber = 0.0;
    bool m_bBoolean = false;
    std::string m_sString;
    std::vector<std::pair<Key, std::unique_ptr<QelLuaArray>>> m_vEntries;
};

} // namespace Corvane
