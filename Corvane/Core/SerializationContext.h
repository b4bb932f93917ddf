#pragma once
// The handlers that write (first table) and read (second table) property values of each value kind,
// keyed by the kind's type-record id. GetEngineContext() holds the engine's own handlers.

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
