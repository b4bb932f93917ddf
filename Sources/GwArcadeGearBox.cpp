#include "Sources/GwArcadeGearBox.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwArcadeGearBox::GwArcadeGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcArcadeGearBox(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwArcadeGearBox::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwArcadeGearBox", RcArcadeGearBox::GetStaticTypeInfo(), nullptr,
                                           0);
    return &s_oRecord;
}

void GwArcadeGearBox::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwArcadeGearBox::RegisterMyStaticMember()
{
    RcArcadeGearBox::RegisterMyStaticMember();
    BuildMemberMap();
}
