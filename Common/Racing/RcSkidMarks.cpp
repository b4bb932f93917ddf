/*
 * Registers the properties of a wheel's skid marks and passes changes on to the settings tree. The
 * offset, width and length setters store the value in the field, then mirror it under the group
 * from GetSettingsOwner. The pool size is limited but not mirrored.
 */
#include "Common/Racing/RcSkidMarks.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

#include <algorithm>

using namespace Corvane;

RcSkidMarks::RcSkidMarks(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcSkidMarks::AddMembers(Core::MemberMap* pMap)
{
    using C = RcSkidMarks;
    // These four go through accessors, so that setting the property also mirrors or limits the
    // value; a direct field binding would skip that.
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Offset", &C::GetOffset, &C::SetOffset));
    pMap->Add(Core::MakeGenericMember<float>("Quads width", &C::GetQuadsWidth, &C::SetQuadsWidth));
    pMap->Add(Core::MakeGenericMember<float>("Quads length", &C::GetQuadsLength, &C::SetQuadsLength));
    pMap->Add(Core::MakeGenericMember<int>("Pool size", &C::GetPoolSize, &C::SetPoolSize));
    pMap->Add(new Core::FieldMember<float>("FadeOut Time", &C::m_fFadeOutTime));
}

void RcSkidMarks::SetOffset(const Math::Vector3& vOffset)
{
    m_vOffset = vOffset;
    MirrorTunable(*this, "%s.Offset", vOffset);
}

void RcSkidMarks::SetQuadsWidth(const float& fWidth)
{
    m_fQuadsWidth = fWidth;
    MirrorTunable(*this, "%s.Width", fWidth);
}

void RcSkidMarks::SetQuadsLength(const float& fLength)
{
    m_fQuadsLength = fLength;
    MirrorTunable(*this, "%s.Length", fLength);
}

void RcSkidMarks::SetPoolSize(const int& iSize)
{
    // A size of 0 or -5 becomes 1, and 8 stays 8.
    m_iPoolSize = std::max(iSize, 1);
}

// A wheel "WheelFL" under "Truck" gives "Truck.WheelFL.RcSkidMarks"; a wheel actor without a
// parent gives an empty group.
std::string RcSkidMarks::GetSettingsOwner() const
{
    const GameServices::Actor* pVehicle = GetOwner().GetParent();
    const std::string sWheel = GetOwner().GetName().GetString();
    return pVehicle ? pVehicle->GetName().GetString() + "." + sWheel + ".RcSkidMarks" : std::string();
}
