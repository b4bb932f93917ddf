#pragma once
// A property served by a getter and a setter of its class instead of a data member. The setter may
// convert, clamp or forward the value; every write through it ends with OnPropertyModified(name). Level
// files reach it through the handlers of its "Corvane::Core::GenericMember" record.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/MemberRegistry.h"
#include "Corvane/Core/MemberTraits.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvane::Core
{

template <class T> class GenericMember;

// The record that finds the handlers of a getter/setter property of kind T.
template <class T> struct TypeInfoTraits<GenericMember<T>>
{
    static const TYPE_INFO* GetTypeInfo()
    {
        static const TYPE_INFO* s_pRecord =
            MakeTemplateRecord("Corvane::Core::GenericMember", TypeInfoTraits<T>::GetTypeInfo());
        return s_pRecord;
    }
};

// What the getter/setter handlers receive in place of a value's address.
template <class T> struct GenericMemberBinding
{
    MemberRegistry* m_pObject;
    const GenericMember<T>* m_pMember;
};

template <class T> class GenericMember : public MemberTraits<T>
{
public:
    using Getter = std::function<T(MemberRegistry*)>;
    using Setter = std::function<void(MemberRegistry*, const T&)>;

    GenericMember(StringId oName, Getter oGetter, Setter oSetter)
        : MemberTraits<T>(oName), m_oGetter(std::move(oGetter)), m_oSetter(std::move(oSetter))
    {
    }

    bool Serialize(const SerializationContext& oContext, MemberRegistry* pObject,
                   SerializationElement& oElement) const override
    {
        return Run(SerializationContext::FindSerializer(oContext, GetHandlerTypeInfo()), pObject, oElement);
    }

    bool Deserialize(const SerializationContext& oContext, MemberRegistry* pObject,
                     SerializationElement& oElement) const override
    {
        return Run(SerializationContext::FindDeserializer(oContext, GetHandlerTypeInfo()), pObject, oElement);
    }

    bool Copy(MemberRegistry* pDestination, MemberRegistry* pSource,
              const MemberTraitsInterface* pSourceDescriptor) const override
    {
        const auto* pTyped = dynamic_cast<const MemberTraits<T>*>(pSourceDescriptor);
        if (!pTyped || !HasSetter())
        {
            return false;
        }
        SetValue(pDestination, pTyped->GetValue(pSource));
        return true;
    }

    int SetValue(MemberRegistry* pObject, const T& oValue) const override
    {
        return CallSetter(pObject, oValue);
    }
    T GetValue(MemberRegistry* pObject) const override { return CallGetter(pObject); }
    void* GetAddress(MemberRegistry*) const override { return nullptr; }

    // Runs the class's setter, then OnPropertyModified(name) and returns its result; a property without
    // a setter is read-only: nothing is written and the result is CV_E_FAILED.
    virtual int CallSetter(MemberRegistry* pObject, const T& oValue) const
    {
        if (!HasSetter())
        {
            return CV_E_FAILED;
        }
        m_oSetter(pObject, oValue);
        return pObject->OnPropertyModified(this->GetName());
    }
    virtual T CallGetter(MemberRegistry* pObject) const { return m_oGetter(pObject); }

    bool HasSetter() const { return static_cast<bool>(m_oSetter); }
    static const TYPE_INFO* GetHandlerTypeInfo() { return TypeInfoTraits<GenericMember>::GetTypeInfo(); }

private:
    bool Run(SerializationContext::Handler pHandler, MemberRegistry* pObject,
             SerializationElement& oElement) const
    {
        GenericMemberBinding<T> oBinding{pObject, this};
        return pHandler && pHandler(&oBinding, oElement);
    }

    Getter m_oGetter;
    Setter m_oSetter;
};

// The kinds a getter/setter property may have: the engine has handlers for exactly these.
template <class T>
inline constexpr bool s_bIsGetterSetterKind =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, GenericStringEnum> ||
    std::is_same_v<T, Math::Vector2> || std::is_same_v<T, Math::Vector3> ||
    std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<std::string>>;

// A new getter/setter property, or null when there is no getter. The getter may return anything T is
// made from (a typed enumeration for a GenericStringEnum property); the setter takes a T.
template <class T, class C, class TGot, class TSetResult, class TSetArgument>
GenericMember<T>* MakeGenericMember(StringId oName, TGot (C::*pGetter)() const,
                                    TSetResult (C::*pSetter)(TSetArgument))
{
    static_assert(s_bIsGetterSetterKind<T>, "no getter/setter handlers serve this kind");
    static_assert(std::is_base_of_v<MemberRegistry, C>, "properties belong to a MemberRegistry");
    if (!pGetter)
    {
        return nullptr;
    }
    typename GenericMember<T>::Setter oSetter;
    if (pSetter)
    {
        oSetter = [pSetter](MemberRegistry* pObject, const T& oValue)
        {
            T oArgument = oValue;
            (static_cast<C*>(pObject)->*pSetter)(oArgument);
        };
    }
    return new GenericMember<T>(
        oName, [pGetter](MemberRegistry* pObject) { return T((static_cast<const C*>(pObject)->*pGetter)()); },
        std::move(oSetter));
}

} // namespace Corvane::Core
