#pragma once
// How tunable components mirror their properties into the settings tree: MirrorTunable, which every
// tunable setter calls after storing its value (those written by hand and those made here), and the
// getter/setter properties whose setters only store the value and mirror it, made from the rows of the
// component's settings table (RcSettingRow), so that a setting's key is written once. The component class C
// provides AreSettingsDeclared() (false until its behaviour declares its settings) and GetSettingsOwner()
// (what replaces "%s" in its keys: the owner actor's name, or the group name formed from it).

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Corvane::GameServices
{
class Actor;
}

// The one way a tunable setter mirrors the value it just stored: into the setting of its key, once the
// component has declared its settings (in editor mode, while the settings manager exists). The component
// class C provides AreSettingsDeclared() and GetSettingsOwner(); the owner is formed only when mirroring.
template <class C, class T> void MirrorTunable(const C& oComponent, std::string_view sKey, const T& oValue)
{
    if (RcSettingMirror::IsActive(oComponent.AreSettingsDeclared()))
    {
        RcSettingMirror::Write(oComponent.GetSettingsOwner(), sKey, oValue);
    }
}

// A group name made from two "%s": the first takes the actor's parent's name (empty for a root actor),
// the second the actor's own name ("%s.SpringCam.%s").
std::string FormatParentGroup(std::string_view sFormat, const Corvane::GameServices::Actor& oActor);

// Whether a tunable value is a number the component can use: every float of it finite (a gain, a damping or
// a size of infinity or no number is clamped by no setting and breaks what it feeds). Flags and integers
// always are.
template <class T> bool IsFiniteTunable(const T& oValue)
{
    if constexpr (std::is_same_v<T, float>)
    {
        return std::isfinite(oValue);
    }
    else if constexpr (std::is_same_v<T, Corvane::Math::Vector2>)
    {
        return std::isfinite(oValue.x) && std::isfinite(oValue.y);
    }
    else if constexpr (std::is_same_v<T, Corvane::Math::Vector3>)
    {
        return std::isfinite(oValue.x) && std::isfinite(oValue.y) && std::isfinite(oValue.z);
    }
    else if constexpr (std::is_same_v<T, Corvane::vector<float>>)
    {
        return std::all_of(oValue.begin(), oValue.end(), [](float f) { return std::isfinite(f); });
    }
    else
    {
        return true;
    }
}

// The property over the field that oLocate finds in the component (for fields inside arrays or records). A
// value that is not finite is refused, reported, and the field kept.
template <class C, class T>
Corvane::Core::GenericMember<T>* MakeTunableMember(Corvane::Core::StringId oName,
                                                   std::function<T&(C&)> oLocate, std::string sKey)
{
    auto oGetter = [oLocate](Corvane::Core::MemberRegistry* pObject)
    { return oLocate(*static_cast<C*>(pObject)); };
    auto oSetter = [oLocate, sKey](Corvane::Core::MemberRegistry* pObject, const T& oValue)
    {
        if (!CV_TEST(IsFiniteTunable(oValue)))
        {
            return;
        }
        C& oComponent = *static_cast<C*>(pObject);
        oLocate(oComponent) = oValue;
        MirrorTunable(oComponent, sKey, oValue);
    };
    return new Corvane::Core::GenericMember<T>(oName, oGetter, oSetter);
}

// The property over a data member of the component.
template <class C, class T>
Corvane::Core::GenericMember<T>* MakeTunableMember(Corvane::Core::StringId oName, T C::*pField,
                                                   std::string sKey)
{
    return MakeTunableMember<C, T>(
        oName, [pField](C& oComponent) -> T& { return oComponent.*pField; }, std::move(sKey));
}

// The key of the table's row over the field; empty, and reported, when no row has it.
template <class C, class T, std::size_t N>
std::string FindTunableKey(T C::*pField, const RcSettingRow<C> (&aTable)[N])
{
    std::string sKey;
    for (const RcSettingRow<C>& oRow : aTable)
    {
        const T C::*const* ppMember = std::get_if<T C::*>(&oRow.pField);
        if (ppMember && *ppMember == pField)
        {
            sKey = oRow.szKey;
            break;
        }
    }
    // A tunable property without a row would mirror into no setting.
    CV_TEST(!sKey.empty());
    return sKey;
}

// The property over a data member whose setting is a row of the component's settings table: the table
// gives its key, the component lists it among its properties.
template <class C, class T, std::size_t N>
Corvane::Core::GenericMember<T>* MakeTunableMember(Corvane::Core::StringId oName, T C::*pField,
                                                   const RcSettingRow<C> (&aTable)[N])
{
    return MakeTunableMember(oName, pField, FindTunableKey(pField, aTable));
}

// The property of every row of a settings table that names one, in the table's order.
template <class C, std::size_t N>
void AddTunableMembers(Corvane::Core::MemberMap* pMap, const RcSettingRow<C> (&aTable)[N])
{
    for (const RcSettingRow<C>& oRow : aTable)
    {
        if (!oRow.szProperty)
        {
            continue;
        }
        std::visit(
            [&](auto pMember)
            {
                if constexpr (std::is_same_v<decltype(pMember), typename RcSettingRow<C>::Locate>)
                {
                    pMap->Add(MakeTunableMember<C, float>(oRow.szProperty, pMember, oRow.szKey));
                }
                else
                {
                    pMap->Add(MakeTunableMember(oRow.szProperty, pMember, oRow.szKey));
                }
            },
            oRow.pField);
    }
}

// Every row's field taken from another component of the class, in the table's order, each mirrored as its
// property's setter mirrors it. The source's value is the one mirrored: a mirrored change reloads the
// target's fields from the settings while the value is being written.
template <class C, std::size_t N>
void CopyTunables(C& oTarget, const C& oSource, const RcSettingRow<C> (&aTable)[N])
{
    for (const RcSettingRow<C>& oRow : aTable)
    {
        std::visit(
            [&](auto pMember)
            {
                if constexpr (std::is_same_v<decltype(pMember), typename RcSettingRow<C>::Locate>)
                {
                    // The locator only reads the source.
                    const float& fValue = pMember(const_cast<C&>(oSource));
                    pMember(oTarget) = fValue;
                    MirrorTunable(oTarget, oRow.szKey, fValue);
                }
                else
                {
                    oTarget.*pMember = oSource.*pMember;
                    MirrorTunable(oTarget, oRow.szKey, oSource.*pMember);
                }
            },
            oRow.pField);
    }
}
