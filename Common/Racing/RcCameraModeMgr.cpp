/*
 * Registers the camera manager's properties and stores the custom camera choices made through
 * them. Most setters go through StoreCustom, which fills every slot of a field with the one value
 * and then passes it to MirrorTunable under a settings key. The followed player and the player
 * number are narrowed to a byte instead, and the player number is not mirrored. GetSettingsOwner
 * names the settings group after the owning actor.
 */
#include "Common/Racing/RcCameraModeMgr.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcCameraModeMgr::RcCameraModeMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcCameraModeMgr::AddMembers(Core::MemberMap* pMap)
{
    // Bound directly to its field, so a write here runs no setter and mirrors nothing.
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Target", &RcCameraModeMgr::m_oTarget));
    pMap->Add(Core::MakeGenericMember<int>("CustomFollowOn", &RcCameraModeMgr::GetCustomFollowOn,
                                           &RcCameraModeMgr::SetCustomFollowOn));
    pMap->Add(Core::MakeGenericMember<int>("CustomFollowPlayer", &RcCameraModeMgr::GetCustomFollowPlayer,
                                           &RcCameraModeMgr::SetCustomFollowPlayer));
    pMap->Add(Core::MakeGenericMember<int>("CustomCam", &RcCameraModeMgr::GetCustomCam,
                                           &RcCameraModeMgr::SetCustomCam));
    pMap->Add(Core::MakeGenericMember<int>("CustomCamIndex", &RcCameraModeMgr::GetCustomCamIndex,
                                           &RcCameraModeMgr::SetCustomCamIndex));
    pMap->Add(Core::MakeGenericMember<int>("CustomScenaric", &RcCameraModeMgr::GetCustomScenaric,
                                           &RcCameraModeMgr::SetCustomScenaric));
    pMap->Add(Core::MakeGenericMember<int>("CustomScenaricIndex", &RcCameraModeMgr::GetCustomScenaricIndex,
                                           &RcCameraModeMgr::SetCustomScenaricIndex));
    pMap->Add(Core::MakeGenericMember<int>("PlayerNumber", &RcCameraModeMgr::GetPlayerNumber,
                                           &RcCameraModeMgr::SetPlayerNumber));
}

void RcCameraModeMgr::SetCustomFollowOn(const int& iValue)
{
    // The key is "CustomFollow", not the property's name "CustomFollowOn"; likewise the followed
    // player is mirrored as "CustomFollowIndex".
    StoreCustom(m_aiCustomFollowOn, iValue, "%s.CustomFollow");
}

// Kept as a byte, like the player number.
void RcCameraModeMgr::SetCustomFollowPlayer(const int& iValue)
{
    // The cast keeps the low eight bits: 256 is stored as 0 and -1 as 255.
    m_auCustomFollowPlayer.fill(static_cast<std::uint8_t>(iValue));
    // Mirrors the stored byte rather than iValue, so the setting agrees with the field even after
    // narrowing: an input of -1 is mirrored as 255.
    MirrorTunable(*this, "%s.CustomFollowIndex", static_cast<int>(m_auCustomFollowPlayer[0]));
}

void RcCameraModeMgr::SetCustomCam(const int& iValue)
{
    StoreCustom(m_aiCustomCam, iValue, "%s.CustomCam");
}

void RcCameraModeMgr::SetCustomCamIndex(const int& iValue)
{
    StoreCustom(m_aiCustomCamIndex, iValue, "%s.CustomCamIndex");
}

void RcCameraModeMgr::SetCustomScenaric(const int& iValue)
{
    StoreCustom(m_aiCustomScenaric, iValue, "%s.CustomScenaric");
}

void RcCameraModeMgr::SetCustomScenaricIndex(const int& iValue)
{
    StoreCustom(m_aiCustomScenaricIndex, iValue, "%s.CustomScenaricIndex");
}

void RcCameraModeMgr::SetPlayerNumber(const int& iValue)
{
    // Narrowed like the followed player, so values outside 0 to 255 wrap around.
    m_uPlayerNumber = static_cast<std::uint8_t>(iValue);
}

// Both slots always receive the same value, which is why one key per field is enough to mirror it.
// The key still carries its "%s" when passed on.
void RcCameraModeMgr::StoreCustom(std::array<int, 2>& aiField, int iValue, const char* szKey)
{
    aiField.fill(iValue);
    MirrorTunable(*this, szKey, iValue);
}

std::string RcCameraModeMgr::GetSettingsOwner() const
{
    // For an actor named "Cam" this gives "Cam.CamMgr", the group under which a key such as
    // "%s.CustomCam" becomes "Cam.CamMgr.CustomCam".
    return RcSettingMirror::FormatKey("%s.CamMgr", GetOwner().GetName().GetString());
}
