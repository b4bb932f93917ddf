/*
 * Keeps writers and readers in two parallel tables, filled together by one registration and
 * searched through one shared lookup. Both sides build the key from the type's id and a fixed 0,
 * so the two must change together.
 */
#include "Corvane/Core/SerializationContext.h"

#include "Corvane/Core/TYPE_INFO.h"

namespace Corvane::Core
{

void SerializationContext::Register(const TYPE_INFO* pType, Handler pSerializer, Handler pDeserializer)
{
    const Key oKey(pType->GetId(), 0);
    // Registering an id again replaces both of its handlers.
    m_oSerializers[oKey] = pSerializer;
    m_oDeserializers[oKey] = pDeserializer;
}

SerializationContext::Handler SerializationContext::FindSerializer(const SerializationContext& oContext,
                                                                   const TYPE_INFO* pType)
{
    return Find(oContext.m_oSerializers, pType);
}

SerializationContext::Handler SerializationContext::FindDeserializer(const SerializationContext& oContext,
                                                                     const TYPE_INFO* pType)
{
    return Find(oContext.m_oDeserializers, pType);
}

SerializationContext::Handler SerializationContext::Find(const std::map<Key, Handler>& oTable,
                                                         const TYPE_INFO* pType)
{
    if (!pType)
    {
        return nullptr;
    }
    auto it = oTable.find(Key(pType->GetId(), 0));
    // A kind with no entry gives null, so callers must test the handler before calling it.
    return it == oTable.end() ? nullptr : it->second;
}

} // namespace Corvane::Core
