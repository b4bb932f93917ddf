/*
 * Gives the component a type record that names Component as its parent, and attaches a member map
 * to that record. The constructor only forwards to the base.
 */
#include "Sources/GwChampionshipInterface.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwChampionshipInterface::GwChampionshipInterface(GameServices::Actor& oOwner,
                                                 const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwChampionshipInterface::GetStaticTypeInfo()
{
    // A function-local static: it is created on first use, and later callers get the same record.
    static const Core::TYPE_INFO s_oRecord("GwChampionshipInterface", Component::GetStaticTypeInfo(), nullptr,
                                           0);
    return &s_oRecord;
}

void GwChampionshipInterface::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwChampionshipInterface::RegisterMyStaticMember()
{
    // Ancestors register before this class attaches its own map.
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
