#include "Sources/HvRace.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

HvRace::HvRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : GwRace(oOwner, oDesc)
{
}

const Core::TYPE_INFO* HvRace::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("HvRace", GwRace::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void HvRace::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void HvRace::RegisterMyStaticMember()
{
    GwRace::RegisterMyStaticMember();
    BuildMemberMap();
}
