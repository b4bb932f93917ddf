#pragma once
// A handle on one Lua value, kept alive by a reference in the Lua registry; copies take references of their
// own. Readers of configuration tables own these on the stack; a handle must not outlive its Lua state.
// Table reads are raw, so environment tables that fall back to the globals yield only their own fields.

#include <string>

struct lua_State;

namespace LuaPlus
{

class LuaObject
{
public:
    // A nil value that belongs to no state.
    LuaObject() = default;
    // References the value at that index of the state's stack (the stack is left as it was).
    LuaObject(lua_State* pState, int iStackIndex);
    LuaObject(const LuaObject& oOther);
    LuaObject(LuaObject&& oOther) noexcept;
    LuaObject& operator=(LuaObject oOther) noexcept;
    ~LuaObject();

    bool IsNil() const;
    bool IsString() const;
    // Lua 5.1 has a single number type: an integer is a number without a fraction in the 64-bit range.
    bool IsInteger() const;
    bool IsNumber() const;
    bool IsBoolean() const;
    bool IsTable() const;

    // The text of a string, or of a number as Lua writes it; "" for other values. The text stays valid
    // while this handle lives and no other conversion is asked of it.
    const char* GetString() const;
    // A number truncated toward zero, its low 32 bits taken as int; 0 for what is not a number.
    int GetInteger() const;
    // A number, or a string Lua reads as one; 0 otherwise.
    double GetNumber() const;
    float GetFloat() const;
    bool GetBoolean() const;

    // The number of entries of a table, every key counted; 0 for other values.
    int GetTableCount() const;
    // A field of a table (nil when absent or when this is not a table).
    LuaObject operator[](const char* szKey) const;
    LuaObject operator[](int iIndex) const;
    // Removes a field of a table.
    void SetNil(const char* szKey) const;

    lua_State* GetCState() const { return m_pState; }
    // Pushes the value onto its own state's stack; a handle without a state pushes nothing.
    void Push() const;

private:
    static constexpr int s_iNoRef = -2; // the registry's "no reference" (LUA_NOREF)

    int GetType() const;

    lua_State* m_pState = nullptr;
    int m_iRef = s_iNoRef;
    mutable std::string m_sConverted;
};

} // namespace LuaPlus
