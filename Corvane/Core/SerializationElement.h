#pragma once
// Where one property value is read from or written to. Level files are Lua: reading takes the value at
// a Lua stack slot, writing appends the value as Lua text.

#include <string>

struct lua_State;

namespace Corvane::Core
{

class SerializationElement
{
public:
    static SerializationElement ForReading(lua_State* pLua, int iIndex);
    static SerializationElement ForWriting(std::string& sText);

    lua_State* GetLua() const { return m_pLua; }
    int GetIndex() const { return m_iIndex; }
    std::string* GetText() const { return m_pText; }

private:
    SerializationElement(lua_State* pLua, int iIndex, std::string* pText)
        : m_pLua(pLua), m_iIndex(iIndex), m_pText(pText)
    {
    }

    lua_State* m_pLua;
    int m_iIndex;
    std::string* m_pText;
};

} // namespace Corvane::Core
