#pragma once
// The engine's handlers that read property values from level files (Lua values) and write them back
// as Lua text, one pair per value kind. Resource kinds belong to the rooms that declare them: a room
// registers its own through RegisterResourceKind and RegisterResourceListKind.

#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/Core/VirtualPath.h"

#include <cstddef>
#include <string>
#include <vector>

struct lua_State;

namespace Corvane::Core
{

class PropertySerializers
{
public:
    static void RegisterEngineKinds(SerializationContext& oContext);
    // Reads a Lua list of exactly iCount numbers at iIndex; pOut is written only when it is one.
    static bool ReadFloats(lua_State* pLua, int iIndex, float* pOut, int iCount);
    // Appends "{f1, f2, ...}".
    static void WriteFloats(std::string& sText, const float* pValues, int iCount);

    // A resource (a ComponentResourceWrapper) is stored as its path, and reading it loads the resource
    // for that path. A list of resources is the Lua list of their paths; one refused path refuses the
    // whole list, which then stays as it was.
    template <class T> static void RegisterResourceKind(SerializationContext& oContext)
    {
        oContext.Register(TypeInfoTraits<T>::GetTypeInfo(), &WriteResource<T>, &ReadResource<T>);
    }
    template <class T> static void RegisterResourceListKind(SerializationContext& oContext)
    {
        oContext.Register(TypeInfoTraits<std::vector<T>>::GetTypeInfo(), &WriteResourceList<T>,
                          &ReadResourceList<T>);
    }

private:
    // The element's Lua text value, or its Lua list of texts; false (sOut untouched) for anything else.
    static bool ReadText(const SerializationElement& oElement, std::string& sOut);
    static bool ReadTextList(const SerializationElement& oElement, std::vector<std::string>& oOut);
    // Appends the text, or the list of texts, quoted as Lua.
    static void WriteText(const SerializationElement& oElement, const std::string& sValue);
    static void WriteTextList(const SerializationElement& oElement, const std::vector<std::string>& oValues);

    template <class T> static bool ReadResource(void* pTarget, SerializationElement& oElement)
    {
        std::string sPath;
        return ReadText(oElement, sPath) && static_cast<T*>(pTarget)->Load(VirtualPath(sPath));
    }
    template <class T> static bool WriteResource(void* pTarget, SerializationElement& oElement)
    {
        WriteText(oElement, static_cast<const T*>(pTarget)->GetPath().GetString());
        return true;
    }
    template <class T> static bool ReadResourceList(void* pTarget, SerializationElement& oElement)
    {
        std::vector<std::string> oPaths;
        if (!ReadTextList(oElement, oPaths))
        {
            return false;
        }
        std::vector<T> oRead(oPaths.size());
        for (std::size_t i = 0; i < oPaths.size(); ++i)
        {
            if (!oRead[i].Load(VirtualPath(oPaths[i])))
            {
                return false;
            }
        }
        static_cast<std::vector<T>*>(pTarget)->swap(oRead);
        return true;
    }
    template <class T> static bool WriteResourceList(void* pTarget, SerializationElement& oElement)
    {
        std::vector<std::string> oPaths;
        for (const T& oResource : *static_cast<const std::vector<T>*>(pTarget))
        {
            oPaths.push_back(oResource.GetPath().GetString());
        }
        WriteTextList(oElement, oPaths);
        return true;
    }
};

} // namespace Corvane::Core
