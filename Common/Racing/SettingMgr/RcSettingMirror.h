#pragma once
// Writes a value a tunable component's property setter just stored into the tunable setting of the
// property's key, so that the settings tree (tuning menu, settings file) follows what the editor sets.
// Called from property setters on the main thread; mirroring acts only in the engine's editor mode, for a
// component that has declared its settings, and while the settings manager exists (IsActive). Components
// reach it through MirrorTunable (RcTunableMember.h), which asks IsActive once before writing.

#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

class RcSettingMirror
{
public:
    static bool IsActive(bool bSettingsDeclared);
    // The setting's full name: the key with "%s" replaced by the owner (the owner actor's name, or a
    // group name formed from it) and "%d" by the index. Other characters are taken as they are.
    static std::string FormatKey(std::string_view sKey, std::string_view sOwner, int iIndex = 0);

    // The writes, one per value kind; each expects the mirror to be active.
    static void Write(std::string_view sOwner, std::string_view sKey, float fValue);
    // Integer settings; flags are written as 0 or 1.
    static void Write(std::string_view sOwner, std::string_view sKey, int iValue);
    static void Write(std::string_view sOwner, std::string_view sKey, bool bValue);
    // Two or three settings: the key's name followed by ".x", ".y" (and ".z").
    static void Write(std::string_view sOwner, std::string_view sKey, const Corvane::Math::Vector2& vValue);
    static void Write(std::string_view sOwner, std::string_view sKey, const Corvane::Math::Vector3& vValue);
    // One setting per element, the key's "%d" numbering them from 0.
    static void Write(std::string_view sOwner, std::string_view sKey, const std::vector<float>& vValues);
};
