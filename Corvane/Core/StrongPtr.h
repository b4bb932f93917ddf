#pragma once
// A counted reference to an Intrusive object (or any type with AddRef/Release): each non-null StrongPtr
// holds one reference, so the object lives while someone holds it. Taking a raw pointer takes a
// reference; a freshly made object (count 0) therefore belongs to the first StrongPtr that takes it.

#include <compare>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Corvane::Core
{

template <class T> class StrongPtr
{
public:
    StrongPtr() = default;
    StrongPtr(std::nullptr_t) {}
    StrongPtr(T* pObject) : m_pObject(pObject) { Acquire(); }
    StrongPtr(const StrongPtr& oOther) : m_pObject(oOther.m_pObject) { Acquire(); }
    StrongPtr(StrongPtr&& oOther) noexcept : m_pObject(std::exchange(oOther.m_pObject, nullptr)) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    StrongPtr(const StrongPtr<U>& oOther) : m_pObject(oOther.Get())
    {
        Acquire();
    }
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    StrongPtr(StrongPtr<U>&& oOther) noexcept : m_pObject(std::exchange(oOther.m_pObject, nullptr))
    {
    }
    ~StrongPtr() { Drop(); }

    // Taking the argument by value makes copy, move and self-assignment all safe.
    StrongPtr& operator=(StrongPtr oOther) noexcept
    {
        Swap(oOther);
        return *this;
    }

    void Reset(T* pObject = nullptr) { StrongPtr(pObject).Swap(*this); }
    void Swap(StrongPtr& oOther) noexcept { std::swap(m_pObject, oOther.m_pObject); }

    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }

    // Templates, so that comparing never builds a temporary StrongPtr (which would count a reference).
    template <class U> bool operator==(const StrongPtr<U>& oOther) const { return m_pObject == oOther.Get(); }
    template <class U> std::strong_ordering operator<=>(const StrongPtr<U>& oOther) const
    {
        return std::compare_three_way()(m_pObject, oOther.Get());
    }
    bool operator==(const T* pObject) const { return m_pObject == pObject; }
    bool operator==(std::nullptr_t) const { return m_pObject == nullptr; }

private:
    template <class U> friend class StrongPtr;

    void Acquire()
    {
        if (m_pObject)
        {
            m_pObject->AddRef();
        }
    }
    void Drop()
    {
        if (m_pObject)
        {
            std::exchange(m_pObject, nullptr)->Release();
        }
    }

    T* m_pObject = nullptr;
};

} // namespace Corvane::Core
