#pragma once
// Getter/setter properties of tunable components whose setters only store the value and mirror it into
// the tunable setting of the property's key (RcSettingMirror). The component class C provides
// AreSettingsDeclared() (false until its behaviour declares its settings) and GetSettingsOwner() (what
// replaces "%s" in its keys: the owner actor's name, or the group name formed from it).

#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Math/Vector3.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Corvane::GameServices
{
class Actor;
}

// One mirror per value kind; flags are integer settings (0 or 1), a 3-vector is three settings.
void MirrorTunableValue(const std::string& sOwner, const std::string& sKey, float fValue);
void MirrorTunableValue(const std::string& sOwner, const std::string& sKey, int iValue);
void MirrorTunableValue(const std::string& sOwner, const std::string& sKey, bool bValue);
void MirrorTunableValue(const std::string& sOwner, const std::string& sKey,
                        const Corvane::Math::Vector3& vValue);

// A group name made from two "%s": the first takes the actor's parent's name (empty for a root actor),
// the second the actor's own name ("%s.SpringCam.%s").
std::string FormatParentGroup(std::string_view sFormat, const Corvane::GameServices::Actor& oActor);

// The property over the field that oLocate finds in the component (for fields inside arrays or records).
template <class C, class T>
Corvane::Core::GenericMember<T>* MakeTunableMember(Corvane::Core::StringId oName,
                                                   std::function<T&(C&)> oLocate, std::string sKey)
{
    auto oGetter = [oLocate](Corvane::Core::MemberRegistry* pObject)
    { return oLocate(*static_cast<C*>(pObject)); };
    auto oSetter = [oLocate, sKey](Corvane::Core::MemberRegistry* pObject, const T& oValue)
    {
        C& oComponent = *static_cast<C*>(pObject);
        oLocate(oComponent) = oValue;
        if (RcSettingMirror::IsActive(oComponent.AreSettingsDeclared()))
        {
            MirrorTunableValue(oComponent.GetSettingsOwner(), sKey, oValue);
        }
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
