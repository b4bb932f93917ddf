#pragma once
// TypeInfoTraits<T>::GetTypeInfo gives the type record of T. A class with a record provides it through
// its static GetStaticTypeInfo(); the engine's value kinds have their records here. Template kinds
// ("Corvane::vector" of float, ...) get one record per element kind, built on first use, with a null
// parent and the element kind's record as second record.

#include "Corvane/Core/TYPE_INFO.h"

#include <string>
#include <vector>

namespace Corvane::Math
{
class Vector2;
class Vector3;
class Color;
} // namespace Corvane::Math

namespace Corvane::Graphics
{
class AnimationGeneric;
class BaseTexture;
} // namespace Corvane::Graphics

namespace Corvane::Core
{

class EntityProperty;
class EntityPropertyVector;
class GenericStringEnum;
template <class T> class StrongPtr;

// A record that is never destroyed: components built during static destruction may still ask.
const TYPE_INFO* MakeTemplateRecord(const char* szName, const TYPE_INFO* pElement);

template <class T> struct TypeInfoTraits
{
    static const TYPE_INFO* GetTypeInfo() { return T::GetStaticTypeInfo(); }
};

template <> struct TypeInfoTraits<bool>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<int>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<unsigned long>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<float>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<std::string>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<Math::Vector2>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<Math::Vector3>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<Math::Color>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<GenericStringEnum>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<EntityProperty>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<EntityPropertyVector>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<Graphics::BaseTexture>
{
    static const TYPE_INFO* GetTypeInfo();
};
template <> struct TypeInfoTraits<Graphics::AnimationGeneric>
{
    static const TYPE_INFO* GetTypeInfo();
};

template <class T> struct TypeInfoTraits<std::vector<T>>
{
    static const TYPE_INFO* GetTypeInfo()
    {
        static const TYPE_INFO* s_pRecord =
            MakeTemplateRecord("Corvane::vector", TypeInfoTraits<T>::GetTypeInfo());
        return s_pRecord;
    }
};

template <class T> struct TypeInfoTraits<StrongPtr<T>>
{
    static const TYPE_INFO* GetTypeInfo()
    {
        static const TYPE_INFO* s_pRecord =
            MakeTemplateRecord("Corvane::Core::StrongPtr", TypeInfoTraits<T>::GetTypeInfo());
        return s_pRecord;
    }
};

} // namespace Corvane::Core
