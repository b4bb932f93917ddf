#pragma once
// Walks the entries of a Lua table in Lua's traversal order (a plain list comes in index order), raw, with
// no metamethod run. The walker owns it on the stack; the table must not gain keys while it is walked.

#include "Platform/LuaPlus/LuaObject.h"

namespace LuaPlus
{

class LuaTableIterator
{
public:
    // Starts at the first entry; over a value that is not a table, or an empty table, it is not valid.
    explicit LuaTableIterator(const LuaObject& oTable);

    bool IsValid() const { return m_bValid; }
    explicit operator bool() const { return m_bValid; }
    // Moves to the next entry; false (and no longer valid) after the last one.
    bool Next();

    // The current entry; nil once the walk is over.
    const LuaObject& GetKey() const { return m_oKey; }
    const LuaObject& GetValue() const { return m_oValue; }

private:
    LuaObject m_oTable;
    LuaObject m_oKey;
    LuaObject m_oValue;
    bool m_bValid = false;
};

} // namespace LuaPlus
