#pragma once
// The handlers that write (first table) and read (second table) property values of each value kind,
// keyed by the kind's type-record id.

#include "Corvane/Core/SerializationElement.h"

#include <cstdint>
#include <map>
#include <utility>

namespace Corvane::Core
{

class TYPE_INFO;

class SerializationContext
{
public:
    // pTarget is the address of the value.
    using Handler = bool (*)(void* pTarget, SerializationElement& oElement);

    // The engine's own handlers: every kind its level files hold, Core's values and the resources of the
    // rooms above Core. Built on first use by GameServices (LevelPropertyKinds.cpp), which may include
    // every room that declares kinds; Core includes none of them.
    static SerializationContext& GetEngineContext();

    void Register(const TYPE_INFO* pType, Handler pSerializer, Handler pDeserializer);

    static Handler FindSerializer(const SerializationContext& oContext, const TYPE_INFO* pType);
    static Handler FindDeserializer(const SerializationContext& oContext, const TYPE_INFO* pType);

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;
    static Handler Find(const std::map<Key, Handler>& oTable, const TYPE_INFO* pType);

    std::map<Key, Handler> m_oSerializers;
    std::map<Key, Handler> m_oDeserializers;
};

} // namespace Corvane::Core
