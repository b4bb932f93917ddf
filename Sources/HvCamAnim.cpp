#include "Sources/HvCamAnim.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

HvCamAnim::HvCamAnim(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : QelCamAnim(oOwner, oDesc)
{
}

const Core::TYPE_INFO* HvCamAnim::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("HvCamAnim", QelCamAnim::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void HvCamAnim::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void HvCamAnim::RegisterMyStaticMember()
{
    QelCamAnim::RegisterMyStaticMember();
    BuildMemberMap();
}
