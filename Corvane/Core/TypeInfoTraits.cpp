/*
 * Builds the type records of the engine's value kinds and, for the header's templates, those of
 * vectors and strong pointers. Each GetTypeInfo keeps its record in a function-local static, so
 * the first call builds it, even with several threads calling, and later calls return the same
 * address. That stable address matters because TYPE_INFO::IsKindOf compares records by pointer,
 * not by name.
 */
#include "Corvane/Core/TypeInfoTraits.h"

namespace Corvane::Core
{

namespace
{

// Value-kind records are never destroyed: components built during static destruction may still ask.
const TYPE_INFO* MakeValueRecord(const char* szName)
{
    // No parent, second record, flags or creation function: a value kind is a kind of itself
    // alone.
    return new TYPE_INFO(szName, nullptr, nullptr, 0);
}

} // namespace

// The element goes in as second record, not as parent, so IsKindOf does not relate a vector of
// float to float. Callers must keep the result, since each call makes a new record with a new id.
const TYPE_INFO* MakeTemplateRecord(const char* szName, const TYPE_INFO* pElement)
{
    return new TYPE_INFO(szName, nullptr, pElement, 0);
}

const TYPE_INFO* TypeInfoTraits<bool>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("bool");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<int>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("int");
    return s_pRecord;
}

// Each arithmetic type needs its own specialisation: one without, such as unsigned int, would fall
// to the general template, which asks for a static member it cannot have.
const TYPE_INFO* TypeInfoTraits<unsigned long>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("unsigned long");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<float>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("float");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<std::string>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("std::string");
    return s_pRecord;
}

// The header only declares this class; naming it is enough here, as the record holds nothing that
// depends on its layout.
const TYPE_INFO* TypeInfoTraits<Math::Vector2>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("Corvane::Math::Vector2");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<Math::Vector3>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("Corvane::Math::Vector3");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<Math::Color>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("Corvane::Math::Color");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<GenericStringEnum>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("Corvane::Core::GenericStringEnum");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<EntityProperty>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("Corvane::Core::EntityProperty");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<EntityPropertyVector>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("Corvane::Core::EntityPropertyVector");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<Graphics::BaseTexture>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("Corvane::Graphics::BaseTexture");
    return s_pRecord;
}

const TYPE_INFO* TypeInfoTraits<Graphics::AnimationGeneric>::GetTypeInfo()
{
    static const TYPE_INFO* s_pRecord = MakeValueRecord("Corvane::Graphics::AnimationGeneric");
    return s_pRecord;
}

} // namespace Corvane::Core
