#pragma once
// TypeInfoTraits<T>::GetTypeInfo gives the type record of T. A class with a record provides it through
// its static GetStaticTypeInfo(); the engine's value kinds have their records here.

#include "Corvane/Core/TYPE_INFO.h"

#include <string>

namespace Corvane::Math
{
struct Vector2;
struct Vector3;
struct Color;
} // namespace Corvane::Math

namespace Corvane::Core
{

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

} // namespace Corvane::Core
