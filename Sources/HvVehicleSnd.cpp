/*
 * Adds a single switch, the K220 engine flag, to the vehicle sound's properties; here it is only
 * registered, not acted on.
 */
#include "Sources/HvVehicleSnd.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

HvVehicleSnd::HvVehicleSnd(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicleSnd(oOwner, oDesc)
{
}

const Core::TYPE_INFO* HvVehicleSnd::GetStaticTypeInfo()
{
    // The parent's record is fetched while this one is built, which links the two types; later
    // calls skip both.
    static const Core::TYPE_INFO s_oRecord("HvVehicleSnd", RcVehicleSnd::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void HvVehicleSnd::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    if (!pMap)
    {
        return;
    }
    pMap->Add(new Core::FieldMember<bool>("K220 Engine", &HvVehicleSnd::m_bK220Engine));
}

void HvVehicleSnd::RegisterMyStaticMember()
{
    RcVehicleSnd::RegisterMyStaticMember();
    BuildMemberMap();
}
