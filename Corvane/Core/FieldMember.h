#pragma once
// A property bound directly to a data member of its class. Level files, Lua and copies reach the member
// through the location given at creation; a write stores the value, then calls OnPropertyModified(name).
// The member may be of a kind derived from T (a typed link held as an entity link property).

#include "Corvane/Core/MemberRegistry.h"
#include "Corvane/Core/MemberTraits.h"
#include "Corvane/Core/MemberValueTraits.h"
#include "Corvane/Core/SerializationContext.h"

#include <functional>
#include <type_traits>

namespace Corvane::Core
{

template <class T> class FieldMember : public MemberTraits<T>
{
public:
    template <class C, class M>
    FieldMember(StringId oName, M C::*pMember)
        : MemberTraits<T>(oName), m_oLocate([pMember](MemberRegistry* pObject) -> T*
                                            { return &(static_cast<C*>(pObject)->*pMember); })
    {
        static_assert(std::is_base_of_v<MemberRegistry, C>, "properties belong to a MemberRegistry");
        static_assert(std::is_same_v<T, M> || std::is_base_of_v<T, M>, "the member must be of kind T");
    }

    bool Serialize(const SerializationContext& oContext, MemberRegistry* pObject,
                   SerializationElement& oElement) const override
    {
        SerializationContext::Handler pHandler =
            SerializationContext::FindSerializer(oContext, this->GetTypeInfo());
        return pHandler && pHandler(m_oLocate(pObject), oElement);
    }

    // The value is read into a copy first, so a refused value leaves the member as it was.
    bool Deserialize(const SerializationContext& oContext, MemberRegistry* pObject,
                     SerializationElement& oElement) const override
    {
        SerializationContext::Handler pHandler =
            SerializationContext::FindDeserializer(oContext, this->GetTypeInfo());
        if (!pHandler)
        {
            return false;
        }
        T oValue = *m_oLocate(pObject);
        if (!pHandler(&oValue, oElement))
        {
            return false;
        }
        SetValue(pObject, oValue);
        return true;
    }

    bool Copy(MemberRegistry* pDestination, MemberRegistry* pSource,
              const MemberTraitsInterface* pSourceDescriptor) const override
    {
        const auto* pTyped = dynamic_cast<const MemberTraits<T>*>(pSourceDescriptor);
        return pTyped && MemberValueTraits<T>::Copy(*m_oLocate(pDestination), pTyped->GetValue(pSource));
    }

    int SetValue(MemberRegistry* pObject, const T& oValue) const override
    {
        MemberValueTraits<T>::Assign(*m_oLocate(pObject), oValue);
        return pObject->OnPropertyModified(this->GetName());
    }

    T GetValue(MemberRegistry* pObject) const override { return *m_oLocate(pObject); }
    void* GetAddress(MemberRegistry* pObject) const override { return m_oLocate(pObject); }

private:
    std::function<T*(MemberRegistry*)> m_oLocate;
};

} // namespace Corvane::Core
