#pragma once
// The declaring line of a class with a type record: one line, first in the class body, gives the record
// and what the class's kind needs of it. Each line only declares members that forward to the ordinary
// templates below, so a debugger steps from the class straight into them.
//
//   CV_COMPONENT_RECORD(Class, Parent);              a component without properties of its own
//   CV_COMPONENT_RECORD_WITH_MEMBERS(Class, Parent); a component whose properties the class adds in its
//                                                    static void AddMembers(Corvane::Core::MemberMap* pMap)
//   CV_CLASS_RECORD(Class, Parent);                  any other class under Parent's record
//   CV_ROOT_CLASS_RECORD(Class);                     the root of a family: a record without a parent
//   CV_CREATABLE_ROOT_CLASS_RECORD(Class);           a root that ClassRegistry::New makes (it has a
//                                                    default constructor)
//
// The record is named as Class is written in the line ("Corvane::GameServices::Component" when written so).
// Parent is void for a component family's root. A component line also gives SizeOf, RegisterMyStaticMember
// (the parent's, then the member map, then the record) and BuildMemberMap (the map, built once). The line
// leaves the access public.

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

#include <type_traits>

namespace Corvane::Core
{

// The record of the parent class; none for void.
template <class TParent> const TYPE_INFO* GetParentRecord()
{
    if constexpr (std::is_void_v<TParent>)
    {
        return nullptr;
    }
    else
    {
        return TParent::GetStaticTypeInfo();
    }
}

// A new T for the class registry. T is the root of its family, so the pointer is one to the root class.
template <class T> void* CreateForRegistry()
{
    return new T();
}

// The record of class T, built on first use (its parent's first) and kept until the process ends.
template <class T, class TParent>
const TYPE_INFO* GetClassRecord(const char* szName, TYPE_INFO::CreateFunction pfnCreate = nullptr)
{
    static const TYPE_INFO s_oRecord(szName, GetParentRecord<TParent>(), nullptr, 0, pfnCreate);
    return &s_oRecord;
}

// A component's RegisterMyStaticMember: the parent class's first, then the class's member map, then its
// record.
template <class T, class TParent> void RegisterClassMembers(T& oObject)
{
    if constexpr (!std::is_void_v<TParent>)
    {
        oObject.TParent::RegisterMyStaticMember();
    }
    T::BuildMemberMap();
    T::GetStaticTypeInfo();
}

} // namespace Corvane::Core

#define CV_DETAIL_RECORD(Class, Parent, pfnCreate)                                                           \
public:                                                                                                      \
    static const ::Corvane::Core::TYPE_INFO* GetStaticTypeInfo()                                             \
    {                                                                                                        \
        return ::Corvane::Core::GetClassRecord<Class, Parent>(#Class, pfnCreate);                            \
    }

#define CV_CLASS_RECORD(Class, Parent)                                                                       \
    CV_DETAIL_RECORD(Class, Parent, nullptr)                                                                 \
    const ::Corvane::Core::TYPE_INFO* GetTypeInfo() const override                                           \
    {                                                                                                        \
        return GetStaticTypeInfo();                                                                          \
    }                                                                                                        \
    using RecordClass = Class

#define CV_ROOT_CLASS_RECORD(Class)                                                                          \
    CV_DETAIL_RECORD(Class, void, nullptr)                                                                   \
    virtual const ::Corvane::Core::TYPE_INFO* GetTypeInfo() const                                            \
    {                                                                                                        \
        return GetStaticTypeInfo();                                                                          \
    }                                                                                                        \
    using RecordClass = Class

#define CV_CREATABLE_ROOT_CLASS_RECORD(Class)                                                                \
    CV_DETAIL_RECORD(Class, void, &::Corvane::Core::CreateForRegistry<Class>)                                \
    virtual const ::Corvane::Core::TYPE_INFO* GetTypeInfo() const                                            \
    {                                                                                                        \
        return GetStaticTypeInfo();                                                                          \
    }                                                                                                        \
    using RecordClass = Class

#define CV_DETAIL_COMPONENT_RECORD(Class, Parent, pfnAddMembers)                                             \
    CV_DETAIL_RECORD(Class, Parent, nullptr)                                                                 \
    const ::Corvane::Core::TYPE_INFO* GetTypeInfo() const override                                           \
    {                                                                                                        \
        return GetStaticTypeInfo();                                                                          \
    }                                                                                                        \
    std::size_t SizeOf() const override                                                                      \
    {                                                                                                        \
        return sizeof(Class);                                                                                \
    }                                                                                                        \
    void RegisterMyStaticMember() override                                                                   \
    {                                                                                                        \
        ::Corvane::Core::RegisterClassMembers<Class, Parent>(*this);                                         \
    }                                                                                                        \
    static void BuildMemberMap()                                                                             \
    {                                                                                                        \
        ::Corvane::Core::MemberMap::BuildOnce(GetStaticTypeInfo(), pfnAddMembers);                           \
    }                                                                                                        \
    using RecordClass = Class

#define CV_COMPONENT_RECORD(Class, Parent) CV_DETAIL_COMPONENT_RECORD(Class, Parent, nullptr)

#define CV_COMPONENT_RECORD_WITH_MEMBERS(Class, Parent)                                                      \
private:                                                                                                     \
    static void AddMembers(::Corvane::Core::MemberMap* pMap);                                                \
    CV_DETAIL_COMPONENT_RECORD(Class, Parent, &Class::AddMembers)
