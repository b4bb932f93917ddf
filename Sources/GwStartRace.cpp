#include "Sources/GwStartRace.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwStartRace::GwStartRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcStartRace(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwStartRace::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwStartRace", RcStartRace::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwStartRace::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwStartRace::RegisterMyStaticMember()
{
    RcStartRace::RegisterMyStaticMember();
    BuildMemberMap();
}
